/*
 * Gives other code the transform and scene object of the node it sits on, to parent things under;
 * it keeps no state and does nothing on start or shutdown.
 */
#pragma once
// The node under which world-anchored UI widgets are placed.

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui_framework/manager/UIModule.h"

class ContextUIModule final : public Tolv::UISystem::UIModule {
public:
    ContextUIModule() = default;
    ContextUIModule(const ContextUIModule& other) : UIModule(other) {}

    void Initialize() override {}
    void Destroy() override {}

    Engine::Transform& Parent() const { return GetTransform(); }
    Engine::SceneObject& ParentObject() const { return GetSceneObject(); }

    static void RegisterType();
};
