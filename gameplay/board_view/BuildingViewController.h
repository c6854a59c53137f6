#pragma once
// The view of a unit on the board: the building that hosts the unit kind's own model (the Prefab
// of the kind's configuration entry, from the scene-object pool) under `container`, facing left or
// right at random. A unit the spawner just made plays `newUnitClip`, a restored one
// `existingUnitClip`. The model's IBuildingView parts follow the unit while it is shown.

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Handle.h"
#include "gameplay/view/GameElementViewController.h"

class BuildingViewController final : public GameElementViewController {
public:
    Engine::Handle<Engine::SceneObject> container;
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string newUnitClip;
    std::string existingUnitClip;

    void Show() override;
    void Hide() override;

    // The unit kind's model being shown, or null.
    Engine::SceneObject* CurrentObject() const { return currentObject.Get(); }

    static void RegisterType();

private:
    Engine::Handle<Engine::SceneObject> currentObject;
};
