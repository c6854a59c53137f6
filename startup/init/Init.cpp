/*
 * Builds the start-up state machine, wires its progress and completion to the splash screen and
 * the completion events, and starts it. OnCreated does all the building; from then on control
 * returns through OnProgression and OnCompleted, called by the two subscriptions. Failure work
 * comes back through AtFrameEnd, and Shutdown undoes the whole at exit.
 */
#include "startup/init/Init.h"

#include "app/registry/AppServices.h"
#include "app/services/GameServices.h"
#include "app/services/StartupEvents.h"
#include "app/store/AddCurrencyTolvScriptFunction.h"
#include "app/store/CreateTimedOfferTolvScriptFunction.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/script/PrintTolvScriptFunction.h"
#include "framework/script/RandomNumberTolvScriptFunction.h"
#include "framework/script/TolvScript.h"
#include "framework/script/WeightedRandomTolvScriptFunction.h"
#include "gameplay/unit_upgrade/ModifyStatTolvScriptFunction.h"
#include "startup/init/AppLoadFunnelEventController.h"
#include "startup/init/StartupStates.h"

namespace {

constexpr const char* COMPLETED_STEP = "InitializationCompleted";

} // namespace

Init::~Init() = default;

void Init::RegisterScriptFunctions() {
    using Tolv::Framework::Utils::TolvScript::TolvScript;
    using namespace Tolv::Framework::Utils::TolvScript;
    TolvScript::AddFunction<PrintTolvScriptFunction>("Print");
    TolvScript::AddFunction<RandomNumberTolvScriptFunction>("RandomNumber");
    TolvScript::AddFunction<WeightedRandomTolvScriptFunction>("WeightedRandom");
    TolvScript::AddFunction<AddCurrencyTolvScriptFunction>("AddCurrency");
    TolvScript::AddFunction<AddInfiniteCurrencyInfiniteTolvScriptFunction>("AddInfiniteCurrency");
    TolvScript::AddFunction<ModifyStatTolvScriptFunction>("ModifyStat");
    TolvScript::AddFunction<CreateTimedOfferTolvScriptFunction>(
        CreateTimedOfferTolvScriptFunction::Constants::NAME);
}

void Init::OnCreated() {
    RegisterScriptFunctions();
    // A recorder already placed on the object is kept. Adding a second would split the steps,
    // since Record writes only to the last one created.
    if (GetSceneObject().GetComponent<AppLoadFunnelEventController>() == nullptr) {
        GetSceneObject().AddComponent<AppLoadFunnelEventController>();
    }

    machine = std::make_unique<Machine>();
    completedSubscription =
        machine->OnCompleted.Subscribe([this](const Machine&) { OnCompleted(); });
    machine->AddState(StartupState::InitializeApp, std::make_unique<InitializeAppStartupState>(),
                      true);
    machine->AddState(StartupState::InitializeAppServices,
                      std::make_unique<InitializeAppServicesStartupState>());
    machine->AddState(StartupState::InitializeGameServices,
                      std::make_unique<InitializeGameServicesStartupState>());
    machine->AddState(StartupState::LoadUIScene, std::make_unique<LoadUISceneStartupState>());
    machine->AddState(StartupState::LoadConfigData, std::make_unique<LoadConfigDataStartupState>());
    machine->AddState(StartupState::LoadSaveData, std::make_unique<LoadSaveDataStartupState>());
    machine->AddState(StartupState::LoadPlayerData, std::make_unique<LoadPlayerDataStartupState>());
    machine->AddState(StartupState::StartGame, std::make_unique<StartGameStartupState>());
    // The failed state gets a function for putting work off rather than the component itself;
    // whatever it passes in runs through AtFrameEnd.
    machine->AddState(StartupState::Failed,
                      std::make_unique<FailedStartupState>([this](std::function<void()> work) {
                          StartRoutine(AtFrameEnd(std::move(work)));
                      }));

    machine->AddAnyTransition(StartupStateEvent::Fail, StartupState::Failed);
    // A retry re-enters after InitializeApp, so that state is not run a second time.
    machine->AddTransition(StartupState::Failed, StartupStateEvent::Success,
                           StartupState::InitializeAppServices);
    // Links each state to the next by number, so the enumerators from InitializeApp to StartGame
    // must stay consecutive and in running order. The last pair linked is LoadPlayerData to
    // StartGame; a state inserted between them also needs its AddState call.
    for (auto state = static_cast<std::int32_t>(StartupState::InitializeApp);
         state < static_cast<std::int32_t>(StartupState::StartGame); ++state) {
        machine->AddTransition(static_cast<StartupState>(state), StartupStateEvent::Success,
                               static_cast<StartupState>(state + 1));
    }
    machine->AddEndTransition(StartupState::StartGame, StartupStateEvent::Success);

    progression = std::make_unique<Progression>(*machine);
    // Unlike the loop above, this one includes StartGame, which counts towards the progress.
    // Failed is not registered and adds nothing to it.
    for (auto state = static_cast<std::int32_t>(StartupState::InitializeApp);
         state <= static_cast<std::int32_t>(StartupState::StartGame); ++state) {
        progression->RegisterState(static_cast<StartupState>(state));
    }
    progressionSubscription = progression->OnProgression.Subscribe(
        [this](const Progression&, const FSMProgressionEventArgs& e) { OnProgression(e); });
    // Started last, so that states, transitions and both subscriptions are in place before the
    // first state can raise anything.
    machine->Start();
}

// The work is taken by value, so the routine owns it across the wait and the caller's copy may be
// gone by the time it runs.
Engine::Routine Init::AtFrameEnd(std::function<void()> work) {
    co_await Engine::WaitForEndOfFrame{};
    work();
}

void Init::OnProgression(const FSMProgressionEventArgs& e) {
    // The splash screen is optional: with an empty handle, start-up goes on without showing
    // progress.
    if (SplashScreenViewModel* splash = splashScreen.Get()) {
        splash->SetCurrent(e.current);
        splash->SetMax(e.max);
    }
}

void Init::OnCompleted() {
    // Set before any event is raised, so a subscriber that asks IsCompleted already gets true.
    completed = true;
    if (SplashScreenViewModel* splash = splashScreen.Get()) {
        splash->Close();
    }
    if (InitializationCompleted.HasSubscribers()) {
        InitializationCompleted.Invoke(*this);
    }
    // A second signal, without a sender, for listeners that do not know the Init type. It follows
    // Init's own event, and the funnel step is recorded after both sets of subscribers have been
    // called.
    StartupEvents::InitializationCompleted.Invoke();
    AppLoadFunnelEventController::Record(COMPLETED_STEP);
}

void Init::Shutdown() {
    // The scene goes first because its components may still use the services while they are
    // destroyed.
    Engine::SceneManager::Instance().Reset();
    GameServices::Reset();
    AppServices::Reset();
}

void Init::RegisterType() {
    // The recorder that OnCreated adds and the view model that `splashScreen` refers to are
    // registered along with Init, so callers need only this one call.
    AppLoadFunnelEventController::RegisterType();
    SplashScreenViewModel::RegisterType();
    Engine::ComponentRegistry::Instance().Register<Init>("Init").Reference("splashScreen",
                                                                           &Init::splashScreen);
}
