/*
 * Reacts to a Prefab being added to a Game entity by asking the view service for a view.
 */
#include "gameplay/view/ViewSystem.h"

#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

ViewSystem::ViewSystem(Contexts& contexts) : ViewSystem(contexts, GameplayServices::View()) {
}

ViewSystem::ViewSystem(Contexts& contexts, IViewService& service)
    : ReactiveSystem(contexts.game(), {GameMatcher::Prefab().Added()})
    , gameContext(contexts.game())
    , viewService(service) {
}

bool ViewSystem::Filter(GameEntity& entity) {
    // The view check keeps an entity whose Prefab is added again from getting a second view.
    return entity.hasPrefab() && !entity.hasView();
}

void ViewSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        viewService.AddView(*entity, gameContext);
    }
}
