/*
 * Builds the ordered list of systems and drives it through the life of the object. Creation fills
 * the root group, start initialises it, each update runs one pass over it, and destruction tears
 * it down, saves and releases the registries. The systems added by name share the same contexts,
 * so their order decides whether one sees another's change in the same frame or the next.
 */
#include "gameplay/game/Game.h"

#include <exception>
#include <memory>
#include <utility>

#include "data_model/generated/Game/GameCleanupSystems.h"
#include "data_model/generated/Game/GameEventSystems.h"
#include "data_model/generated/Input/InputCleanupSystems.h"
#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "data_model/generated/Quest/QuestCleanupSystems.h"
#include "data_model/generated/Quest/QuestEventSystems.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "gameplay/camera/CameraSystems.h"
#include "gameplay/context_ui/ContextUISystem.h"
#include "gameplay/currency/CurrencyRechargeSystem.h"
#include "gameplay/currency/InfiniteCurrencyTimerSystem.h"
#include "gameplay/currency/StartCurrencyRechargeSystem.h"
#include "gameplay/game/InitializeGameSystem.h"
#include "gameplay/game_state/GameStateSystems.h"
#include "gameplay/game_state/TransitionGameStateSystems.h"
#include "gameplay/input/DragInputSystem.h"
#include "gameplay/input/TapInputSystem.h"
#include "gameplay/move/MoveSystem.h"
#include "gameplay/player_level/PlayerLevelUpSystem.h"
#include "gameplay/scene/SceneSystems.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/timed_offer/CreateTimedOfferSystem.h"
#include "gameplay/timed_offer/TimedOfferTimeSystem.h"
#include "gameplay/timer/SkipTimerSystem.h"
#include "gameplay/timer/TimerSystem.h"
#include "gameplay/town_state/TownSystems.h"
#include "gameplay/view/ViewSystem.h"

using namespace DataModel;

float Game::Timescale() {
    return static_cast<float>(Engine::Time::TimeScale());
}

void Game::SetTimescale(float value) {
    Engine::Time::SetTimeScale(value);
}

void Game::OnCreated() {
    updateSystems = std::make_unique<Feature>(Constants::SYSTEMS_NAME);
    CreateSystems();
}

// Constructors run here, and some take a service from GameplayServices at once, so those services
// must be set before this object is created.
void Game::CreateSystems() {
    Contexts& contexts = Contexts::sharedInstance();
    // The fixed order of the frame.
    Add<GameStateSystems>("GameStateSystems", contexts);
    Add<SceneSystems>("SceneSystems", contexts);
    Add<DragInputSystem>("DragInputSystem", contexts);
    Add<TapInputSystem>("TapInputSystem", contexts);
    Add<InitializeGameSystem>("InitializeGameSystem", contexts);
    // Starting comes before timing, so a recharge started here can advance in the same frame; an
    // amount lowered by a system further down is noticed in the next.
    Add<StartCurrencyRechargeSystem>("StartCurrencyRechargeSystem", contexts);
    Add<CurrencyRechargeSystem>("CurrencyRechargeSystem", contexts);
    Add<InfiniteCurrencyTimerSystem>("InfiniteCurrencyTimerSystem", contexts);
    Add<EnteringTransitionGameStateSystem>("EnteringTransitionGameStateSystem", contexts);
    Add<EnteredTransitionGameStateSystem>("EnteredTransitionGameStateSystem", contexts);
    Add<PlayerLevelUpSystem>("PlayerLevelUpSystem", contexts);
    Add<SkipTimerSystem>("SkipTimerSystem", contexts);
    Add<TimerSystem>("TimerSystem", contexts);
    Add<TownSystems>("TownSystems", contexts);
    Add<MoveSystem>("MoveSystem", contexts);
    Add<CreateTimedOfferSystem>("CreateTimedOfferSystem", contexts);
    Add<TimedOfferTimeSystem>("TimedOfferTimeSystem", contexts);
    Add<CameraBoundsSystem>("CameraBoundsSystem", contexts);
    Add<CameraShakeSystem>("CameraShakeSystem", contexts);
    Add<CameraMoveSystem>("CameraMoveSystem", contexts);
    Add<CameraSystem>("CameraSystem", contexts);
    Add<ViewSystem>("ViewSystem", contexts);
    Add<GameEventSystems>("GameEventSystems", contexts);
    Add<MetaEventSystems>("MetaEventSystems", contexts);
    Add<QuestEventSystems>("QuestEventSystems", contexts);
    // Does its work in the cleanup step, so it stands before the generated cleanup systems to see
    // the frame's entities before they clear them.
    Add<ContextUISystem>("ContextUISystem", contexts);
    Add<GameCleanupSystems>("GameCleanupSystems", contexts);
    Add<InputCleanupSystems>("InputCleanupSystems", contexts);
    Add<QuestCleanupSystems>("QuestCleanupSystems", contexts);
    Add<MetaCleanupSystems>("MetaCleanupSystems", contexts);
    // Last, after the frame's cleanup: the action queues, which the game registry owns.
    if (IActionQueueSystemSource* source = GameplayServices::ActionQueueSystems()) {
        // The source may return null; then nothing is added and the name list still matches the
        // group.
        if (std::unique_ptr<Engine::Ecs::ISystem> actionQueue = source->CreateActionQueueSystem()) {
            updateSystems->Add(std::move(actionQueue));
            systemOrder.emplace_back("ActionQueueSystem");
        }
    }
}

void Game::OnStart() {
    // The flag keeps a repeated start from initialising the systems twice.
    if (updateSystems && !initialized) {
        initialized = true;
        updateSystems->Initialize();
    }
}

void Game::OnUpdate() {
    RunFrame();
}

void Game::RunFrame() {
    if (!updateSystems) {
        return;
    }
    try {
        updateSystems->Execute();
        // Skipped when Execute throws, so whatever the cleanup systems would have cleared is left
        // for a later pass.
        updateSystems->Cleanup();
    } catch (...) {
        // Counted before the comparison, so the fourth exception gives 4 <= 4 and is rethrown,
        // while the fifth is logged.
        ++numberOfExceptions;
        if (numberOfExceptions <= Constants::RETHROWN_EXCEPTIONS) {
            throw;
        }
        Engine::EngineLog::LogError(Engine::EngineLog::Describe(std::current_exception()));
    }
}

void Game::OnDestroyed() {
    if (updateSystems) {
        // Teardown comes before saving, so changes the systems make while shutting down can still
        // be saved.
        updateSystems->TearDown();
        updateSystems->DeactivateReactiveSystems();
        updateSystems->ClearReactiveSystems();
    }
    if (ISaveService* save = GameplayServices::Save()) {
        save->SaveAll();
    }
    // Last, because saving still needs its service. The system objects live until this object is
    // destroyed, so their destructors must not use services that this call has released.
    if (registryTeardown) {
        registryTeardown();
    }
}
