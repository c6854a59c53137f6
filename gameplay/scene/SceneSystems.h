#pragma once
// Additive scenes through Game entities: an entity with Scene{name} asks for the scene to be
// loaded, UnloadScene on a loaded one asks for it to be unloaded. The scene service does the work
// over frames; its callbacks set SceneLoading / SceneLoaded and SceneUnloading / SceneUnloaded on
// the entity (an unloaded entity is destroyed by the Game cleanup group). A callback for an
// entity destroyed meanwhile does nothing.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/systems/Feature.h"
#include "engine/ecs/ReactiveSystem.h"
#include "gameplay/services/ISceneService.h"

// Loads the scene of each entity that gets a Scene and is not loaded already.
class LoadSceneSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    // Takes the scene service of GameplayServices.
    explicit LoadSceneSystem(DataModel::Contexts& contexts);
    LoadSceneSystem(DataModel::Contexts& contexts, ISceneService& sceneService);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    ISceneService& sceneService;
};

// Unloads the scene of each loaded entity asked to unload; a request made while the scene is
// still loading is not collected.
class UnloadSceneSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    // Takes the scene service of GameplayServices.
    explicit UnloadSceneSystem(DataModel::Contexts& contexts);
    UnloadSceneSystem(DataModel::Contexts& contexts, ISceneService& sceneService);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    ISceneService& sceneService;
};

class SceneSystems final : public DataModel::Feature {
public:
    explicit SceneSystems(DataModel::Contexts& contexts);
    SceneSystems(DataModel::Contexts& contexts, ISceneService& sceneService);
};
