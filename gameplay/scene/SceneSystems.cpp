/*
 * Turns scene requests on Game entities into scene service calls and writes the outcome back onto
 * the same entities. Each system filters what its matcher collected and passes the scene name on
 * with two callbacks. These may run frames after React has returned, so they capture an entity
 * handle by value instead of the raw pointer. SceneLoaded links the two halves: the load callback
 * sets it and the unload filter demands it.
 */
#include "gameplay/scene/SceneSystems.h"

#include "engine/ecs/EntityHandle.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

using SceneEntity = Engine::Ecs::EntityHandle<GameEntity>;

LoadSceneSystem::LoadSceneSystem(Contexts& contexts)
    : LoadSceneSystem(contexts, GameplayServices::Scene()) {
}

LoadSceneSystem::LoadSceneSystem(Contexts& contexts, ISceneService& service)
    : ReactiveSystem(contexts.game(), {GameMatcher::Scene().Added()})
    , sceneService(service) {
}

// Scene is checked again here because React reads its name without a further test.
bool LoadSceneSystem::Filter(GameEntity& entity) {
    return entity.hasScene() && !entity.isSceneLoaded();
}

void LoadSceneSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const SceneEntity handle(entity);
        sceneService.LoadScene(
            entity->scene().name,
            [handle] {
                if (GameEntity* loaded = handle.Get()) {
                    // SceneLoading is absent when no progress was reported before completion. It
                    // goes before SceneLoaded is set, so the two are not on the entity together at
                    // that point.
                    if (loaded->hasSceneLoading()) {
                        loaded->RemoveSceneLoading();
                    }
                    loaded->isSceneLoaded(true);
                }
            },
            [handle](float progress) {
                if (GameEntity* loading = handle.Get()) {
                    loading->ReplaceSceneLoading(progress);
                }
            });
    }
}

UnloadSceneSystem::UnloadSceneSystem(Contexts& contexts)
    : UnloadSceneSystem(contexts, GameplayServices::Scene()) {
}

UnloadSceneSystem::UnloadSceneSystem(Contexts& contexts, ISceneService& service)
    : ReactiveSystem(contexts.game(),
                     {GameMatcher::AllOf({GameMatcher::Scene(), GameMatcher::UnloadScene()})
                          .NoneOf({GameMatcher::SceneLoading()})
                          .Added()})
    , sceneService(service) {
}

// Stops an unload request whose load has not reported progress yet: such an entity has no
// SceneLoading, so it passes the matcher, but it is not loaded either.
bool UnloadSceneSystem::Filter(GameEntity& entity) {
    return entity.isSceneLoaded();
}

void UnloadSceneSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const SceneEntity handle(entity);
        sceneService.UnloadScene(
            entity->scene().name,
            [handle] {
                if (GameEntity* unloaded = handle.Get()) {
                    unloaded->isSceneUnloaded(true);
                }
            },
            [handle](float progress) {
                if (GameEntity* unloading = handle.Get()) {
                    unloading->ReplaceSceneUnloading(progress);
                }
            });
    }
}

// Throws std::logic_error while no scene service is set, so the service has to be set before this
// feature is built.
SceneSystems::SceneSystems(Contexts& contexts) : SceneSystems(contexts, GameplayServices::Scene()) {
}

SceneSystems::SceneSystems(Contexts& contexts, ISceneService& sceneService)
    : Feature("SceneSystems") {
    // Both systems keep a reference to the same service, which has to outlive them.
    Emplace<LoadSceneSystem>(contexts, sceneService);
    Emplace<UnloadSceneSystem>(contexts, sceneService);
}
