#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Tolv::Framework::Services::MainLoop {

/// The component on the main loop's persistent scene object that the engine calls every frame,
/// every fixed step and on pause, focus and quit; it passes each call on to its listener list.
/// The lists do not own what their callbacks refer to; a callback bound to an object that is
/// gone (a Trackable, or one held by shared_ptr) is skipped.
class MainLoopController : public Engine::Component {
public:
    using Action = Engine::Delegate<void()>;
    using StateAction = Engine::Delegate<void(bool)>;

    void AddPauseListener(StateAction pauseAction) {
        pauseListeners.AddUnique(std::move(pauseAction));
    }
    void RemovePauseListener(const StateAction& pauseAction) { pauseListeners.Remove(pauseAction); }
    void AddFocusListener(StateAction focusAction) {
        focusListeners.AddUnique(std::move(focusAction));
    }
    void RemoveFocusListener(const StateAction& focusAction) { focusListeners.Remove(focusAction); }
    void AddUpdateListener(Action updateAction) {
        updateListeners.AddUnique(std::move(updateAction));
    }
    void RemoveUpdateListener(const Action& updateAction) { updateListeners.Remove(updateAction); }
    void AddFixedUpdateListener(Action updateAction) {
        fixedUpdateListeners.AddUnique(std::move(updateAction));
    }
    void RemoveFixedUpdateListener(const Action& updateAction) {
        fixedUpdateListeners.Remove(updateAction);
    }
    void AddApplicationQuitListener(Action quitAction) {
        quitListeners.AddUnique(std::move(quitAction));
    }
    void RemoveApplicationQuitListener(const Action& quitAction) {
        quitListeners.Remove(quitAction);
    }

    /// The routine that waits `val` scaled seconds and then runs the action.
    static Engine::Routine DelayedCallRoutine(float val, std::function<void()> action);
    /// The routine that waits `val` ends of frame and then runs the action.
    static Engine::Routine DelayedCallByFrameRoutine(float val, std::function<void()> action);

protected:
    void OnUpdate() override { updateListeners.Invoke(); }
    void OnFixedUpdate() override { fixedUpdateListeners.Invoke(); }
    void OnAppPause(bool paused) override { pauseListeners.Invoke(paused); }
    void OnAppFocus(bool focused) override { focusListeners.Invoke(focused); }
    void OnAppQuit() override { quitListeners.Invoke(); }

private:
    // Each dispatch runs over a copy kept in the event's reusable buffer.
    Engine::Event<bool> pauseListeners;
    Engine::Event<bool> focusListeners;
    Engine::Event<> updateListeners;
    Engine::Event<> fixedUpdateListeners;
    Engine::Event<> quitListeners;
};

} // namespace Tolv::Framework::Services::MainLoop
