#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class RoutineScheduler;
struct RoutineState;

/// What a suspended routine waits for before its next step.
enum class RoutineWait {
    None,
    NextFrame,       ///< the routine step of the next frame
    Seconds,         ///< scaled game time; stands still while the time scale is 0
    UnscaledSeconds, ///< unscaled time
    EndOfFrame,      ///< the end of the current frame, after it was rendered
    Until,           ///< the routine step of the first frame, from the next on, where a test holds
    Routine,         ///< another routine has ended
    Child,           ///< a routine started by this one through co_await has ended
};

class Routine;

/// A handle to a started routine. It can tell whether the routine still runs and stop it;
/// it never keeps the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> routine) : state(std::move(routine)) {}

    bool IsRunning() const;
    /// Stops the routine; nothing happens when it has ended already.
    void Stop() const;

    explicit operator bool() const { return !state.expired(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state.owner_before(b.state) && !b.state.owner_before(a.state);
    }

    const std::weak_ptr<RoutineState>& State() const { return state; }

private:
    std::weak_ptr<RoutineState> state;
};

/// A routine: a C++20 coroutine that a RoutineScheduler steps once per frame, or when what it
/// awaits is satisfied. Write one as a function returning Routine:
///
///     Engine::Routine Blink(Light& light) {
///         while (true) { light.Toggle(); co_await Engine::WaitForSeconds{0.5}; }
///     }
///     auto handle = scheduler.Start(Blink(light));
///
/// Nothing runs until the routine is started; its first step runs inside Start. A coroutine
/// lambda must not capture what it uses: the lambda object is gone once the routine is made, so
/// pass such values as parameters instead.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double seconds = 0;
        std::function<bool()> predicate;
        std::weak_ptr<RoutineState> awaited;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle); }
    /// Hands the coroutine frame over to the caller (the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

    /// Awaiting a routine inside another starts it on the same scheduler (its first step runs at
    /// once) and resumes the awaiting routine when it has ended. Stopping the awaiting routine
    /// stops this one too.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            void await_suspend(Handle h) noexcept {
                h.promise().wait = RoutineWait::Child;
                h.promise().child = child;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{Release()};
    }

private:
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

/// Waits for the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::NextFrame;
    }
    void await_resume() const noexcept {}
};

/// Waits for `seconds` of scaled game time; while the time scale is 0 it does not end. It ends
/// at the earliest in the next frame, even for 0 seconds.
struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits for `seconds` of unscaled time, whatever the time scale.
struct WaitForUnscaledSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::UnscaledSeconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits for the end of the current frame, after it was rendered (outside a frame step: the end
/// of the next one).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

/// Waits, frame by frame from the next one on, until the test holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait::Until;
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

/// Waits until another started routine has ended (at once when it has ended already).
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Routine;
        h.promise().awaited = routine.State();
    }
    void await_resume() const noexcept {}
};

inline WaitForRoutine operator co_await(const RoutineHandle& routine) noexcept {
    return WaitForRoutine{routine};
}

} // namespace Engine
