#pragma once

#include "framework/services/IService.h"

#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

#include <functional>

namespace Tolv::Framework::Services::MainLoop {

/// The engine's main loop for code that is not itself on the scene: listeners for every frame,
/// every fixed step, pause, focus and quit; routines; calls delayed by scaled seconds or by
/// ends of frame. Main thread only.
///
/// Listener lists hold each callback once (adding it again does nothing, removing one that is
/// not there does nothing); callbacks are compared as Delegates: the same member function on
/// the same object is the same callback. Each dispatch calls a copy of its list, so a callback
/// added during a dispatch is first called by the next one and one removed during a dispatch is
/// still called by this one when it comes later. Errors of callbacks are not caught.
class IMainLoopService : public IService {
public:
    using Action = Engine::Delegate<void()>;
    using StateAction = Engine::Delegate<void(bool)>;

    /// Called with true when the app is paused (goes to the background), false when it resumes.
    virtual void AddPauseListener(StateAction pauseAction) = 0;
    virtual void RemovePauseListener(const StateAction& pauseAction) = 0;
    /// Called with the new focus state.
    virtual void AddFocusListener(StateAction focusAction) = 0;
    virtual void RemoveFocusListener(const StateAction& focusAction) = 0;
    /// Called once per frame.
    virtual void AddUpdateListener(Action updateAction) = 0;
    virtual void RemoveUpdateListener(const Action& updateAction) = 0;
    /// Called once per fixed step.
    virtual void AddFixedUpdateListener(Action updateAction) = 0;
    virtual void RemoveFixedUpdateListener(const Action& updateAction) = 0;
    /// Called when the app quits.
    virtual void AddApplicationQuitListener(Action quitAction) = 0;
    virtual void RemoveApplicationQuitListener(const Action& quitAction) = 0;

    /// Starts the routine on the main loop's persistent object (it runs on across scene loads);
    /// its first step runs inside this call.
    virtual Engine::RoutineHandle AttachCoroutine(Engine::Routine enumerator) = 0;
    virtual void KillCoroutine(const Engine::RoutineHandle& handle) = 0;

    /// Runs the action once after `val` seconds of scaled game time (standing still while the
    /// time scale is 0); never inside this call, not even for 0 seconds or less.
    virtual void DelayedCall(float val, std::function<void()> action) = 0;
    /// Runs the action once after `val` ends of frame, the first being the end of the current
    /// frame: 1 runs it at the end of this frame, 1.5 like 2, 0 or less at once inside the call.
    virtual void DelayedCallByFrame(float val, std::function<void()> action) = 0;
};

} // namespace Tolv::Framework::Services::MainLoop
