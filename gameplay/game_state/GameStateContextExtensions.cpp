/*
 * Builds the entities that ask for a state change; the plain form flags the new state itself, the
 * other flags an intermediate entity that refers to it.
 */
#include "gameplay/game_state/GameStateContextExtensions.h"

using namespace DataModel;

GameEntity& GameStateContextExtensions::ChangeGameState(GameContext& gameContext) {
    GameEntity* entity = gameContext.CreateEntity();
    entity->isChangeGameState(true);
    return *entity;
}

GameEntity& GameStateContextExtensions::ChangeGameStateWithTransition(GameContext& gameContext) {
    GameEntity* next = gameContext.CreateEntity();
    GameEntity* transition = gameContext.CreateEntity();
    transition->isChangeGameState(true);
    transition->isGameStateTransition(true);
    // Only the transition carries the request, so next stays idle until
    // EnteredTransitionGameStateSystem flags it.
    transition->AddTransitionGameState(next);
    return *next;
}
