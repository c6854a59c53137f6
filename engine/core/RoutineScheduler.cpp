#include "engine/core/RoutineScheduler.h"

#include "engine/core/EngineLog.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() const {
    auto s = state.lock();
    if (s && !s->finished && s->scheduler != nullptr) {
        s->scheduler->Stop(*this);
    }
}

namespace {

void DestroyFrame(RoutineState& state) {
    if (!state.coroutine) {
        return;
    }
    // A child handed over by the last step but not yet started belongs to this frame.
    if (Routine::Handle child = std::exchange(state.coroutine.promise().child, {})) {
        child.destroy();
    }
    state.coroutine.destroy();
    state.coroutine = {};
}

} // namespace

RoutineScheduler::RoutineScheduler(const Clock& frameClock) : clock(frameClock) {
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a frame runs the destructors of its locals, which may touch other routines:
    // every routine is marked ended and cut loose before any frame goes.
    std::vector<StatePtr> ending = std::move(routines);
    routines.clear();
    for (const StatePtr& state : ending) {
        state->finished = true;
        state->scheduler = nullptr;
    }
    for (const StatePtr& state : ending) {
        DestroyFrame(*state);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    return RoutineHandle(Launch(coroutine, owner, nullptr));
}

RoutineScheduler::StatePtr RoutineScheduler::Launch(Routine::Handle coroutine, const void* owner,
                                                    const StatePtr& parent) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = coroutine;
    state->scheduler = this;
    state->owner = owner;
    state->parent = parent;
    routines.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const StatePtr& state) {
    // A loop, not a recursion: a routine that awaits routines ending at once (say, in a long
    // loop) goes on step after step here without growing the stack.
    while (!state->finished && !state->executing) {
        state->wait = RoutineWait::None;
        state->predicate = nullptr;
        state->executing = true;
        state->coroutine.resume();
        state->executing = false;

        auto& promise = state->coroutine.promise();
        if (promise.error) {
            std::exception_ptr error = std::exchange(promise.error, nullptr);
            Finish(state);
            EngineLog::LogException(error);
            return;
        }
        if (state->coroutine.done() || state->stopRequested) {
            Finish(state);
            return;
        }
        if (!Suspended(state)) {
            return;
        }
    }
}

bool RoutineScheduler::Suspended(const StatePtr& state) {
    auto& promise = state->coroutine.promise();
    state->wait = std::exchange(promise.wait, RoutineWait::None);
    ++state->waitSerial;
    state->readyFrame = clock.FrameCount() + 1;
    switch (state->wait) {
    case RoutineWait::Seconds:
        state->until = clock.Time() + promise.seconds;
        break;
    case RoutineWait::UnscaledSeconds:
        state->until = clock.UnscaledTime() + promise.seconds;
        break;
    case RoutineWait::Until:
        state->predicate = std::move(promise.predicate);
        break;
    case RoutineWait::Routine: {
        state->awaited = std::exchange(promise.awaited, {});
        auto awaited = state->awaited.lock();
        return !awaited || awaited->finished;
    }
    case RoutineWait::Child: {
        Routine::Handle childCoroutine = std::exchange(promise.child, {});
        StatePtr child = Launch(childCoroutine, state->owner, state);
        if (child->finished) {
            return true;
        }
        state->child = child;
        state->awaited = child;
        break;
    }
    case RoutineWait::None:
        // Awaited something that is not a routine wait: treat it as the next frame.
        state->wait = RoutineWait::NextFrame;
        break;
    case RoutineWait::NextFrame:
    case RoutineWait::EndOfFrame:
        break;
    }
    return false;
}

void RoutineScheduler::Finish(const StatePtr& state) {
    End({state});
}

void RoutineScheduler::End(std::vector<StatePtr> ending) {
    // All of them are marked ended before any frame goes or any waiter is woken, so that
    // routines stopped together (those of one owner, say) never wake one another.
    std::vector<StatePtr> ended;
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const StatePtr state = ending[i];
        if (state->finished) {
            continue;
        }
        if (state->executing) {
            // Stopped from inside its own step: it ends when that step suspends.
            state->stopRequested = true;
            continue;
        }
        state->finished = true;
        ended.push_back(state);
        if (StatePtr child = std::exchange(state->child, nullptr)) {
            ending.push_back(std::move(child));
        }
    }
    if (ended.empty()) {
        return;
    }
    for (const StatePtr& state : ended) {
        DestroyFrame(*state);
    }
    Purge();
    // Whoever waited for one of them goes on now, within the same phase.
    std::vector<StatePtr> waiting;
    for (const StatePtr& other : routines) {
        if (other->finished ||
            (other->wait != RoutineWait::Routine && other->wait != RoutineWait::Child)) {
            continue;
        }
        const StatePtr awaited = other->awaited.lock();
        if (awaited && std::find(ended.begin(), ended.end(), awaited) != ended.end()) {
            waiting.push_back(other);
        }
    }
    for (const StatePtr& other : waiting) {
        other->child = nullptr;
        Resume(other);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    StatePtr state = handle.State().lock();
    if (state && state->scheduler == this) {
        Finish(state);
    }
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
    std::vector<StatePtr> owned;
    for (const StatePtr& state : routines) {
        if (state->owner == owner) {
            owned.push_back(state);
        }
    }
    End(std::move(owned));
}

void RoutineScheduler::StopAll() {
    End(routines);
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (state.readyFrame > clock.FrameCount()) {
        return false;
    }
    // A microsecond of tolerance keeps sums of decimal frame times, and durations given as
    // floats, from missing their frame.
    constexpr double EPSILON = 1e-6;
    switch (state.wait) {
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::Seconds:
        return clock.Time() + EPSILON >= state.until;
    case RoutineWait::UnscaledSeconds:
        return clock.UnscaledTime() + EPSILON >= state.until;
    case RoutineWait::Until:
        return !state.predicate || state.predicate();
    case RoutineWait::Routine: {
        // Normally woken when the awaited routine ends; this catches one run by another scheduler.
        auto awaited = state.awaited.lock();
        return !awaited || awaited->finished;
    }
    default:
        return false;
    }
}

void RoutineScheduler::RunFrame() {
    ResumeDue(false);
}

void RoutineScheduler::RunEndOfFrame() {
    ResumeDue(true);
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    // Only waits begun before this pass count: a routine that waits again while the pass runs
    // (a new serial) is left for the next one.
    struct Due {
        StatePtr state;
        std::uint64_t serial;
    };
    std::vector<Due> candidates;
    for (const StatePtr& state : routines) {
        if (!state->finished && (state->wait == RoutineWait::EndOfFrame) == endOfFrame) {
            candidates.push_back({state, state->waitSerial});
        }
    }
    struct PurgeAfter {
        RoutineScheduler* self;
        ~PurgeAfter() { self->Purge(); }
    } purge{this};
    for (const Due& due : candidates) {
        if (due.state->finished || due.state->waitSerial != due.serial) {
            continue;
        }
        bool ready = endOfFrame;
        if (!ready) {
            try {
                ready = IsDue(*due.state);
            } catch (...) {
                // The routine's own wait test failed: that ends the routine, as its body would.
                const std::exception_ptr error = std::current_exception();
                Finish(due.state);
                EngineLog::LogException(error);
                continue;
            }
        }
        if (ready) {
            Resume(due.state);
        }
    }
}

std::size_t RoutineScheduler::Count() const {
    std::size_t count = 0;
    for (const StatePtr& state : routines) {
        count += state->finished ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::Purge() {
    std::erase_if(routines, [](const StatePtr& s) { return s->finished; });
}

} // namespace Engine
