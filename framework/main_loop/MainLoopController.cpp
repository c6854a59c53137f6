/*
 * Coroutine bodies for delayed calls: each takes its action by value, so the coroutine itself
 * holds it across the waits.
 */
#include "framework/main_loop/MainLoopController.h"

namespace Tolv::Framework::Services::MainLoop {

Engine::Routine MainLoopController::DelayedCallRoutine(float val, std::function<void()> action) {
    co_await Engine::WaitForSeconds{val};
    action();
}

Engine::Routine MainLoopController::DelayedCallByFrameRoutine(float val,
                                                              std::function<void()> action) {
    // A val of 2.5 waits three frames (i = 0, 1, 2); zero or less skips the loop.
    for (float i = 0; i < val; i += 1) {
        co_await Engine::WaitForEndOfFrame{};
    }
    action();
}

} // namespace Tolv::Framework::Services::MainLoop
