#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

/// The running state of one routine, shared between its scheduler and its handles.
struct RoutineState {
    Routine::Handle coroutine;
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
    std::uint64_t waitSerial = 0;
    RoutineWait wait = RoutineWait::None;
    std::int64_t readyFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> awaited;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
};

/// Runs routines against a clock: RunFrame resumes those waiting for a frame, a time or a test;
/// RunEndOfFrame those waiting for the end of the frame. A routine ends when its body returns,
/// when it is stopped or when it throws; an exception ends only that routine and is written to
/// the engine log. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts the routine and runs its first step before returning. `owner` tags the routine so
    /// that StopOwnedBy can end all routines of one host (a scene object, a service).
    RoutineHandle Start(Routine routine, const void* owner = nullptr);

    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const void* owner);
    void StopAll();

    /// The routine step of a frame: resumes what waits for the next frame, seconds or a test.
    void RunFrame();
    /// The end of a frame: resumes what waited for the end of this frame.
    void RunEndOfFrame();

    /// Routines started and not yet ended.
    std::size_t Count() const;

private:
    using StatePtr = std::shared_ptr<RoutineState>;

    StatePtr Launch(Routine::Handle coroutine, const void* owner, const StatePtr& parent);
    void Resume(const StatePtr& state);
    void Finish(const StatePtr& state);
    /// Ends the routines (and the routines they await through co_await) together.
    void End(std::vector<StatePtr> ending);
    /// Takes in what the routine awaits now; true when that has ended already, so the routine
    /// goes on at once.
    bool Suspended(const StatePtr& state);
    bool IsDue(const RoutineState& state) const;
    void ResumeDue(bool endOfFrame);
    void Purge();

    const Clock& clock;
    std::vector<StatePtr> routines;
};

} // namespace Engine
