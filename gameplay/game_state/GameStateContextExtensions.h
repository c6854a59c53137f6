#pragma once
// Requests of a new game state. A game state is a Game entity with a kind flag (TownGameState);
// the request is the entity carrying ChangeGameState, which the game-state systems then take
// through exiting the old state, entering the new one and making it active, one phase per frame.
// One change at a time: request only while no change is pending (isChangeGameState is false).

#include "data_model/generated/Game/GameContext.h"

class GameStateContextExtensions {
public:
    GameStateContextExtensions() = delete;

    // A new entity with ChangeGameState; the caller adds the kind flag at once.
    static DataModel::GameEntity& ChangeGameState(DataModel::GameContext& gameContext);

    // A change that passes through a transition state playing the overlay: creates the next
    // state N (no flags yet), then the transition state T with ChangeGameState,
    // GameStateTransition and TransitionGameState{N}. Returns N, to which the caller adds the
    // kind flag.
    static DataModel::GameEntity&
    ChangeGameStateWithTransition(DataModel::GameContext& gameContext);
};
