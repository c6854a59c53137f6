#pragma once
// The event of a control (a button's click): listeners wired in data, each a target object, a
// component type on it and a method registered by name (ComponentMethods), called in order;
// then the subscribers added in code. A copy keeps the wired listeners only.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/records/Json.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

struct PersistentCall {
    Handle<SceneObject> target;
    std::string componentType;
    std::string methodName;
    MethodArguments arguments;
};

class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        persistentCalls = other.persistentCalls;
        return *this;
    }

    std::vector<PersistentCall> persistentCalls;
    Event<> listeners;

    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
    /// The method name of a wired listener; "" out of range.
    std::string GetPersistentMethodName(int index) const;
    /// Calls the wired listeners in order (one whose target or component is gone is logged and
    /// skipped), then the code subscribers.
    void Invoke();
    /// Reads a list of {"component": type, "method": name, "argument": text or number}; their
    /// targets come from a reference list beside it in the same order (BindTargets).
    void ReadJson(const Json& calls);
    void BindTargets(const std::vector<Handle<SceneObject>>& targets);
};

} // namespace Engine::Ui
