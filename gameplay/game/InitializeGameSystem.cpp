/*
 * Runs the one-off start-up work in a single pass; the analytics and tutorial services may both be
 * absent, while the state request is made in every case.
 */
#include "gameplay/game/InitializeGameSystem.h"

#include <string>

#include "framework/debug/Dbg.h"
#include "gameplay/game_state/GameStateContextExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

InitializeGameSystem::InitializeGameSystem(Contexts& contexts)
    : gameContext(contexts.game())
    , metaContext(contexts.meta())
    , configContext(contexts.config()) {
}

void InitializeGameSystem::Initialize() {
    if (IAnalyticsHandlerService* analytics = GameplayServices::AnalyticsHandler()) {
        analytics->SetPayloads();
    }
    const ITutorialService* tutorial = GameplayServices::Tutorial();
    const bool tutorialEnabled = tutorial != nullptr && tutorial->IsEnabled();
    Dbg::Log(std::string("Tutorial Status: ") + (tutorialEnabled ? "True" : "False"));
    // The kind flag goes on in the same statement that creates the request, so no system can run
    // in between and find a request without a kind.
    GameStateContextExtensions::ChangeGameState(gameContext).isTownGameState(true);
}
