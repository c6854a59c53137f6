#pragma once
// The component of the first scene that starts the whole game. At creation it registers the
// script functions of the configuration data, adds the load-funnel recorder beside itself, and
// builds and starts the start-up machine:
//
//   InitializeApp -> InitializeAppServices -> InitializeGameServices -> LoadUIScene ->
//   LoadConfigData -> LoadSaveData -> LoadPlayerData -> StartGame -> (end)
//
// on Success, with Fail from every state to Failed, which takes down what was built and, at the
// end of that frame, returns to InitializeAppServices. The
// progress (states entered, plus the current state's own fraction, out of 8) drives the splash
// screen; at the end the splash screen closes and InitializationCompleted is raised once.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/fsm/FSM.h"
#include "framework/fsm/FSMProgression.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "startup/init/StartupState.h"

class Init final : public Engine::Component {
public:
    using Machine = FSM<StartupState, StartupStateEvent>;
    using Progression = FSMProgression<StartupState, StartupStateEvent>;

    // Set in the scene data.
    Engine::Handle<SplashScreenViewModel> splashScreen;

    /// Raised once when start-up ends, with the Init component as sender.
    static inline Engine::Event<Init&> InitializationCompleted;

    Init() = default;
    // Scene data only: a copy builds a machine of its own when it is created.
    Init(const Init& other) : Component(other), splashScreen(other.splashScreen) {}
    ~Init() override;

    /// The running machine (null before creation).
    Machine* GetMachine() const { return machine.get(); }
    bool IsCompleted() const { return completed; }

    void OnProgression(const FSMProgressionEventArgs& e);
    void OnCompleted();

    /// Ends the game at program exit, while the frame driver still stands: the scene world goes
    /// (the game root saves and takes the registries down), then the game registry's and the
    /// application registry's services are freed, in that order.
    static void Shutdown();

    /// The script functions of the configuration data, registered by name.
    static void RegisterScriptFunctions();
    static void RegisterType();

protected:
    void OnCreated() override;

private:
    static Engine::Routine AtFrameEnd(std::function<void()> work);

    std::unique_ptr<Machine> machine;
    std::unique_ptr<Progression> progression;
    Engine::Subscription completedSubscription;
    Engine::Subscription progressionSubscription;
    bool completed = false;
};
