#pragma once

#include "framework/main_loop/IMainLoopService.h"
#include "framework/main_loop/MainLoopController.h"

#include "engine/scene/Handle.h"

namespace Tolv::Framework::Services::MainLoop {

/// The main-loop service over one scene object, "MainLoopService", that survives scene loads and
/// carries the MainLoopController the engine calls. OnInit and OnDestroy do nothing: the object
/// and its listeners stay for the life of the program.
///
/// Should the object be destroyed all the same (the whole scene world reset, as tests do),
/// listener operations and delayed calls do nothing and routines are not started.
class MainLoopService : public IMainLoopService {
public:
    MainLoopService();

    void OnInit() override {}
    void OnDestroy() override {}

    void AddPauseListener(StateAction pauseAction) override;
    void RemovePauseListener(const StateAction& pauseAction) override;
    void AddFocusListener(StateAction focusAction) override;
    void RemoveFocusListener(const StateAction& focusAction) override;
    void AddUpdateListener(Action updateAction) override;
    void RemoveUpdateListener(const Action& updateAction) override;
    void AddFixedUpdateListener(Action updateAction) override;
    void RemoveFixedUpdateListener(const Action& updateAction) override;
    void AddApplicationQuitListener(Action quitAction) override;
    void RemoveApplicationQuitListener(const Action& quitAction) override;

    Engine::RoutineHandle AttachCoroutine(Engine::Routine enumerator) override;
    void KillCoroutine(const Engine::RoutineHandle& handle) override;
    void DelayedCall(float val, std::function<void()> action) override;
    void DelayedCallByFrame(float val, std::function<void()> action) override;

    /// The controller, or nullptr once its object is gone.
    MainLoopController* Controller() const { return mainLoopController.Get(); }

private:
    template <class F>
    void WithController(F&& call) const {
        if (MainLoopController* controller = Controller()) {
            call(*controller);
        }
    }

    Engine::Handle<MainLoopController> mainLoopController;
};

} // namespace Tolv::Framework::Services::MainLoop
