#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subscription.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// The phases of one frame step, in the order they run.
enum class FramePhase {
    Input,       ///< input callbacks (fingers, keys, buttons)
    FixedUpdate, ///< once per fixed step owed by the frame's scaled time (zero or more times)
    Update,      ///< frame listeners and behaviour updates
    // routines resume here (RoutineScheduler::RunFrame)
    LateUpdate, ///< after the routines: things that follow what moved this frame
    Render,     ///< drawing the frame
    // end-of-frame waits resume here (RoutineScheduler::RunEndOfFrame)
};

/// Drives the frame loop: Step(delta) advances the clock and runs, in order, the queued log lines
/// of other threads, the Input hooks, the FixedUpdate hooks once per owed fixed step, the Update
/// hooks, the routines, the LateUpdate and Render hooks and finally the end-of-frame waits.
/// Windowed and headless runs and tests all call Step; nothing here reads a real clock except
/// the real time since start (which tests may switch to stepped time).
///
/// The driver made last and still alive is the current one (Engine::Time reads its clock), in
/// whatever order drivers are destroyed; making one also makes the calling thread the main
/// thread of the log hub.
class FrameDriver {
public:
    FrameDriver();
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    /// The current driver, or nullptr when none is alive.
    static FrameDriver* Current();

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    RoutineScheduler& Routines() { return routines; }

    /// Adds a hook to a phase. Hooks of a phase run by ascending `order`, equal orders in the
    /// order they were added. The hook runs until the returned subscription ends; a hook added
    /// during its phase first runs in the next frame, one ended during its phase is not called
    /// again.
    [[nodiscard]] Subscription AddHook(FramePhase phase, std::function<void()> hook, int order = 0);

    /// Runs one frame lasting `unscaledDelta` seconds.
    void Step(double unscaledDelta);
    /// Runs `count` frames of `unscaledDelta` seconds each.
    void StepFrames(int count, double unscaledDelta);

    /// True while Step runs.
    bool InFrame() const { return inFrame; }

    /// Application state changes, sent by the platform layer (or a test).
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    /// Announces that the application quits; sent once.
    void Quit();
    bool IsPaused() const { return paused; }
    bool IsFocused() const { return focused; }
    bool QuitRequested() const { return quitRequested; }

    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;

private:
    struct Hook {
        int order;
        std::uint64_t sequence;
        std::function<void()> call;
        Subscription::Flag alive;
    };
    static constexpr std::size_t PHASE_COUNT = 5;

    void RunPhase(FramePhase phase);

    Clock clock;
    RoutineScheduler routines;
    std::array<std::vector<std::shared_ptr<Hook>>, PHASE_COUNT> hooks;
    std::uint64_t nextSequence = 0;
    bool inFrame = false;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
};

} // namespace Engine
