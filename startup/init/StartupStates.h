#pragma once
// The nine states of the start-up machine. Each does its work on entry and sends Success to its
// machine when done (often from inside OnEnter, so the next state is entered before OnEnter
// returns); each records a load-funnel step named after its class when it exits.

#include <functional>
#include <string>
#include <utility>

#include "app/save/MetaSaveData.h"
#include "app/services/GameServices.h"
#include "engine/core/Subscription.h"
#include "framework/fsm/FSM.h"
#include "framework/fsm/FSMState.h"
#include "startup/init/StartupState.h"

namespace DataModel {
class Contexts;
}

class StartupStateBase : public FSMState<StartupState, StartupStateEvent> {
public:
    void OnExit() override;

protected:
    explicit StartupStateBase(const char* step) : funnelStep(step) {}
    void Succeed() { SendEvent(StartupStateEvent::Success); }

private:
    const char* funnelStep;
};

/// Logs who the app is, asks for 60 frames a second and multi-touch input.
class InitializeAppStartupState final : public StartupStateBase {
public:
    InitializeAppStartupState() : StartupStateBase("InitializeAppStartupState") {}
    void OnEnter() override;
};

/// Starts the application registry and goes on once it reports itself initialised (which, on a
/// first start, waits for consent).
class InitializeAppServicesStartupState final : public StartupStateBase {
public:
    InitializeAppServicesStartupState() : StartupStateBase("InitializeAppServicesStartupState") {}
    void OnEnter() override;
    void OnExit() override;

private:
    Engine::Subscription initialized;
};

/// Builds the game registry with every game-level service, the tutorial's included.
class InitializeGameServicesStartupState final : public StartupStateBase {
public:
    InitializeGameServicesStartupState() : StartupStateBase("InitializeGameServicesStartupState") {}
    void OnEnter() override;

    /// The game registry's makers: the application's services and the tutorial's.
    static GameServices::Setup MakeGameServicesSetup();
};

/// Loads the "UI" scene additively; its progress is this state's own.
class LoadUISceneStartupState final : public StartupStateBase {
public:
    class Constants {
    public:
        static constexpr const char* UI_SCENE = "UI";
    };
    LoadUISceneStartupState() : StartupStateBase("LoadUISceneStartupState") {}
    void OnEnter() override;
};

/// Reads the configuration files; (file index + that file's progress) / files is its progress.
/// A missing index leaves the machine here, with the splash screen shown.
class LoadConfigDataStartupState final : public StartupStateBase {
public:
    LoadConfigDataStartupState() : StartupStateBase("LoadConfigDataStartupState") {}
    void OnEnter() override;
};

class LoadSaveDataStartupState final : public StartupStateBase {
public:
    LoadSaveDataStartupState() : StartupStateBase("LoadSaveDataStartupState") {}
    void OnEnter() override;
};

/// Restores the player from "meta_data" (or makes a new one), applies the time away, creates the
/// timed offers; on a quick start it holds the splash screen a little longer.
class LoadPlayerDataStartupState final : public StartupStateBase {
public:
    class Constants {
    public:
        static constexpr double MIN_STARTUP_SECONDS = 3.25;
        static constexpr float EXTRA_DELAY_SECONDS = 0.35f;
    };
    LoadPlayerDataStartupState() : StartupStateBase("LoadPlayerDataStartupState") {}
    void OnEnter() override;

    /// Turns the saved player into Meta entities: currencies that left the configuration data are
    /// dropped, newly configured ones start at their initial amount; the time from the record's
    /// date to `now` is applied as offline time.
    static void RestorePlayer(DataModel::Contexts& contexts, const MetaSaveData& record,
                              Engine::DateTime now);
    /// A new player: every currency at its initial amount, level 1, castle level 1, the first
    /// level's unit kind at unit level 1.
    static void CreateNewPlayer(DataModel::Contexts& contexts);
    /// Runs the creation script of every timed offer not held or granted yet; the Meta entity it
    /// returns becomes the offer. An entry without a script, or whose script returns no entity,
    /// is skipped with a warning.
    static void CreateTimedOffers(DataModel::Contexts& contexts);

    /// Adds t to every recharge counter and takes it from every infinite-currency timer, in
    /// place (no change events), and logs it; nothing for t <= 0.
    static void AddOfflineTime(float offlineTime);
};

/// Creates "_Game" (the game root and the touch-input controller), ends the machine, then opens
/// saving and sets up the tutorial panel.
class StartGameStartupState final : public StartupStateBase {
public:
    StartGameStartupState() : StartupStateBase("StartGameStartupState") {}
    void OnEnter() override;
};

/// Takes down what the start-up had built (the "UI" scene, the game and application registries,
/// the entities) and goes back to InitializeAppServices, which builds them again. The failure may
/// come from inside a step of the application registry's own main loop, which cannot be taken
/// down under it, so the retry waits for the end of the frame in which the state was entered:
/// `atFrameEnd` runs the work it is given then.
class FailedStartupState final : public StartupStateBase {
public:
    using FrameEndRunner = std::function<void(std::function<void()>)>;

    explicit FailedStartupState(FrameEndRunner runAtFrameEnd)
        : StartupStateBase("FailedStartupState")
        , atFrameEnd(std::move(runAtFrameEnd)) {}
    void OnEnter() override;
    void OnExit() override;

    /// Everything the states before it built, gone: a second start-up finds none of it.
    static void TearDown();

private:
    FrameEndRunner atFrameEnd;
    // The retry of the current failure (a later one asks again).
    int attempt = 0;
    bool pending = false;
};
