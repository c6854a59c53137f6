#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

/// Starts a visual effect at its own object's world position under `parent`; meant to be called
/// by name from animation events or controls of a layout ("PlayPath").
class PlayVFX : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> parent;

    void PlayPath(const std::string& path);
    void PlayPrefab(Engine::SceneObject& model);

    static void RegisterType();
};
