/*
 * Turns the phase flags of a transition entity into overlay animations and gives each animation a
 * callback that lifts the hold on one entity. The appear animation holds the transition itself;
 * the disappear animation holds the state it refers to, which is requested at that point.
 */
#include "gameplay/game_state/TransitionGameStateSystems.h"

#include "engine/ecs/EntityHandle.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

namespace {

// Completion of an overlay animation: release the hold on the entity, if it still lives.
std::function<void()> ReleaseHold(GameEntity& entity) {
    // The callback keeps a handle, not a pointer, because it may run after the entity has been
    // destroyed; Get() then yields null.
    return [handle = Engine::Ecs::EntityHandle<GameEntity>(&entity)] {
        if (GameEntity* held = handle.Get()) {
            held->isGameStateTransition(false);
        }
    };
}

} // namespace

EnteringTransitionGameStateSystem::EnteringTransitionGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::AllOf({GameMatcher::TransitionGameState(),
                                                           GameMatcher::OnEnteringGameState()})
                                           .Added()}) {
}

bool EnteringTransitionGameStateSystem::Filter(GameEntity& entity) {
    return entity.hasTransitionGameState() && entity.isOnEnteringGameState();
}

void EnteringTransitionGameStateSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* transition : entities) {
        // The hold is already in place here, because ChangeGameStateWithTransition sets it
        // together with the request.
        GameplayServices::GameStateTransition().AnimateAppear(ReleaseHold(*transition));
    }
}

EnteredTransitionGameStateSystem::EnteredTransitionGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::AllOf({GameMatcher::TransitionGameState(),
                                                           GameMatcher::OnEnteredGameState()})
                                           .Added()}) {
}

bool EnteredTransitionGameStateSystem::Filter(GameEntity& entity) {
    return entity.hasTransitionGameState() && entity.isOnEnteredGameState();
}

void EnteredTransitionGameStateSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* transition : entities) {
        GameEntity* next = transition->transitionGameState().nextGameStateEntity.Get();
        if (next == nullptr) {
            continue; // the state to follow was destroyed: nothing to request
        }
        next->isChangeGameState(true);
        // The hold must be set before the animation starts. The callback may fire at once, and a
        // flag added after it would have nothing left to remove it, so the next state would never
        // finish entering.
        next->isGameStateTransition(true);
        GameplayServices::GameStateTransition().AnimateDisappear(ReleaseHold(*next));
    }
}
