#pragma once
// Delivery of one event to the components of an object that handle it:
//
//   ExecuteEvents::Execute(target, data, &IPointerClickHandler::OnPointerClick);
//   SceneObject* handler = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
//
// Only live components receive events; a handler that destroys its object ends the round.

#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const SceneObject& object) {
        if (!object.IsActiveInHierarchy()) {
            return false;
        }
        for (Component* c : object.AllComponents()) {
            if (c->IsLive() && dynamic_cast<H*>(c) != nullptr) {
                return true;
            }
        }
        return false;
    }

    /// The object itself or the nearest one above it with a live handler of H, or null.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
            if (CanHandle<H>(*o)) {
                return o;
            }
        }
        return nullptr;
    }

    /// Calls `method` on every live handler of H on `target`; whether there was one.
    template <class H, class Data, class Arg>
    static bool Execute(SceneObject* target, Data& data, void (H::*method)(Arg&)) {
        if (target == nullptr || !target->IsActiveInHierarchy()) {
            return false;
        }
        std::vector<Handle<Component>> handlers;
        for (Component* c : target->AllComponents()) {
            if (c->IsLive() && dynamic_cast<H*>(c) != nullptr) {
                handlers.emplace_back(c);
            }
        }
        for (const Handle<Component>& h : handlers) {
            Component* c = h.Get();
            if (c != nullptr && c->IsLive()) {
                (dynamic_cast<H*>(c)->*method)(data);
            }
        }
        return !handlers.empty();
    }

    /// Delivers to the nearest handler from `target` up; the object that took it, or null.
    template <class H, class Data, class Arg>
    static SceneObject* ExecuteHierarchy(SceneObject* target, Data& data, void (H::*method)(Arg&)) {
        SceneObject* handler = GetEventHandler<H>(target);
        if (handler != nullptr) {
            Execute(handler, data, method);
        }
        return handler;
    }
};

} // namespace Engine::Ui
