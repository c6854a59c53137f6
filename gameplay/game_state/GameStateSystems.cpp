/*
 * Moves a state change forward by setting flags on two entities, the request and the active state,
 * which the systems look up in the context instead of passing to each other. Each flag that is
 * added wakes the system responsible for the following phase. If A is active and B is requested
 * before pass 1, A is exiting after pass 1, B entering after 2, A exited after 3, B entered after
 * 4, and B replaces A in pass 5. Without an active state the two exit phases drop out and B
 * becomes active in pass 3.
 */
#include "gameplay/game_state/GameStateSystems.h"

#include <string>

#include "engine/core/Time.h"
#include "framework/debug/Dbg.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

namespace {

// "[frame] <phase> <entity>", the machine's information line.
std::string PhaseLine(const char* phase, const GameEntity& entity) {
    return "[" + std::to_string(Engine::Time::FrameCount()) + "] " + phase + " " +
           entity.ToString();
}

// A request that has begun to enter and whose overlay (if any) is not animating.
Engine::Ecs::Matcher EnteringRequest() {
    // Removing GameStateTransition makes the entity match again, which counts as Added; that is
    // how the end of an overlay animation wakes the completing systems.
    return GameMatcher::AllOf({GameMatcher::ChangeGameState(), GameMatcher::OnEnteringGameState()})
        .NoneOf({GameMatcher::GameStateTransition()});
}

} // namespace

UpdateActiveGameStateSystem::UpdateActiveGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::AllOf({GameMatcher::ChangeGameState(),
                                                           GameMatcher::OnEnteredGameState()})
                                           .Added()})
    , gameContext(contexts.game()) {
}

bool UpdateActiveGameStateSystem::Filter(GameEntity& entity) {
    // Both flags are tested again because they may have changed between collection and execution.
    return entity.isChangeGameState() && entity.isOnEnteredGameState();
}

void UpdateActiveGameStateSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* entered : entities) {
        // The old state goes before the flag is handed over, since the context looks up a single
        // active state. For the very first state there is nothing to destroy.
        if (GameEntity* active = gameContext.activeGameStateEntity()) {
            active->Destroy();
        }
        entered->isActiveGameState(true);
        // Dropping the request and phase flags leaves a plain active state:
        // changeGameStateEntity() no longer finds it, and its own exit can later start from a
        // clean set of flags.
        entered->isChangeGameState(false);
        entered->isOnEnteringGameState(false);
        entered->isOnEnteredGameState(false);
    }
}

CompleteEnteringNewGameStateSystem::CompleteEnteringNewGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(),
                     {EnteringRequest().Added(), GameMatcher::OnExitedGameState().Added()})
    , gameContext(contexts.game()) {
}

bool CompleteEnteringNewGameStateSystem::Filter(GameEntity& /*entity*/) {
    // The collected entity may be the request or the old state, so the decision rests on the
    // context's active state instead.
    GameEntity* active = gameContext.activeGameStateEntity();
    return active == nullptr || active->isOnExitedGameState();
}

void CompleteEnteringNewGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* request = gameContext.changeGameStateEntity();
    // An entry that is already complete is left alone, so the phase is neither set nor logged
    // twice.
    if (request == nullptr || request->isOnEnteredGameState()) {
        return;
    }
    request->isOnEnteredGameState(true);
    Dbg::Log(PhaseLine("Entered", *request));
}

CompleteExitingActiveGameStateSystem::CompleteExitingActiveGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {EnteringRequest().Added()})
    , gameContext(contexts.game()) {
}

bool CompleteExitingActiveGameStateSystem::Filter(GameEntity& /*entity*/) {
    GameEntity* active = gameContext.activeGameStateEntity();
    // The entering event counts only if the active state has begun to exit; without an active
    // state there is nothing to complete.
    return active != nullptr && active->isOnExitingGameState();
}

void CompleteExitingActiveGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* active = gameContext.activeGameStateEntity();
    if (active == nullptr || active->isOnExitedGameState()) {
        return;
    }
    active->isOnExitedGameState(true);
    Dbg::Log(PhaseLine("Exited", *active));
}

StartEnteringNewGameStateSystem::StartEnteringNewGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::ChangeGameState().Added(),
                                       GameMatcher::OnExitingGameState().Added()})
    , gameContext(contexts.game()) {
}

bool StartEnteringNewGameStateSystem::Filter(GameEntity& /*entity*/) {
    // The exiting trigger collects the old state, not the request, so the presence of a request
    // has to be checked separately.
    if (gameContext.changeGameStateEntity() == nullptr) {
        return false;
    }
    GameEntity* active = gameContext.activeGameStateEntity();
    return active == nullptr || active->isOnExitingGameState();
}

void StartEnteringNewGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* request = gameContext.changeGameStateEntity();
    if (request == nullptr || request->isOnEnteringGameState()) {
        return;
    }
    request->isOnEnteringGameState(true);
    Dbg::Log(PhaseLine("Entering", *request));
}

StartExitingActiveGameStateSystem::StartExitingActiveGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::ChangeGameState().Added()})
    , gameContext(contexts.game()) {
}

bool StartExitingActiveGameStateSystem::Filter(GameEntity& entity) {
    // With no active state this rejects the request, and StartEnteringNewGameStateSystem picks it
    // up directly.
    return entity.isChangeGameState() && gameContext.activeGameStateEntity() != nullptr;
}

void StartExitingActiveGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* active = gameContext.activeGameStateEntity();
    if (active == nullptr || active->isOnExitingGameState()) {
        return;
    }
    active->isOnExitingGameState(true);
    Dbg::Log(PhaseLine("Exiting", *active));
}

GameStateSystems::GameStateSystems(Contexts& contexts) : Feature("GameStateSystems") {
    // The list runs from the last phase back to the first. In the opposite order, a flag set by
    // one system would be seen by the next in the same pass, and a change could rush through
    // several phases within one frame.
    Emplace<UpdateActiveGameStateSystem>(contexts);
    Emplace<CompleteEnteringNewGameStateSystem>(contexts);
    Emplace<CompleteExitingActiveGameStateSystem>(contexts);
    Emplace<StartEnteringNewGameStateSystem>(contexts);
    Emplace<StartExitingActiveGameStateSystem>(contexts);
}
