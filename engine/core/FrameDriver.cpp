/*
 * Runs each frame as a fixed sequence: advance the clock, deliver queued log lines, then call the
 * hooks phase by phase, with routines run between Update and LateUpdate and again after Render.
 * Hooks sit in one sorted list per phase. Live drivers are also listed, so that Time finds the
 * newest one's clock. Pause, focus and quit events fire only when the state really changes.
 */
#include "engine/core/FrameDriver.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// The drivers alive, oldest first; the last one is current. A driver that goes while a newer
// one lives simply leaves the list, so the current one is never a driver already destroyed.
std::vector<FrameDriver*>& AliveDrivers() {
    static std::vector<FrameDriver*> drivers;
    return drivers;
}

} // namespace

Clock& Time::CurrentClock() {
    if (FrameDriver* driver = FrameDriver::Current()) {
        return driver->GetClock();
    }
    // Without a driver, callers share this clock, which no frame step advances.
    static Clock idle;
    return idle;
}

FrameDriver::FrameDriver() : routines(clock) {
    AliveDrivers().push_back(this);
    EngineLog::SetMainThread();
}

FrameDriver::~FrameDriver() {
    // Routines stop while the driver is still listed, so code that runs as they stop finds Current
    // unchanged.
    routines.StopAll();
    std::erase(AliveDrivers(), this);
}

FrameDriver* FrameDriver::Current() {
    const auto& drivers = AliveDrivers();
    return drivers.empty() ? nullptr : drivers.back();
}

Subscription FrameDriver::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    auto flag = Subscription::MakeFlag();
    auto& list = hooks[static_cast<std::size_t>(phase)];
    std::erase_if(list, [](const std::shared_ptr<Hook>& h) { return !h->alive->load(); });
    auto entry = std::make_shared<Hook>(Hook{order, nextSequence++, std::move(hook), flag});
    // Keeps the list sorted by order, then by age. Given orders 0, 0 and 5, a new hook of order 0
    // goes third, behind its equals.
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const auto& a, const auto& b) {
        return a->order < b->order || (a->order == b->order && a->sequence < b->sequence);
    });
    list.insert(at, std::move(entry));
    return Subscription(std::move(flag));
}

void FrameDriver::RunPhase(FramePhase phase) {
    auto& list = hooks[static_cast<std::size_t>(phase)];
    if (list.empty()) {
        return;
    }
    // Hooks may add or end hooks, which changes the list, so the loop walks a copy. One added now
    // first runs the next time this phase does.
    const std::vector<std::shared_ptr<Hook>> copy = list;
    for (const auto& hook : copy) {
        if (hook->alive->load()) {
            hook->call();
        }
    }
}

void FrameDriver::Step(double unscaledDelta) {
    inFrame = true;
    // Clears the flag even when a hook throws out of the frame.
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{inFrame};

    clock.BeginFrame(unscaledDelta);
    EngineLog::DeliverPending();
    RunPhase(FramePhase::Input);
    while (clock.TakeFixedStep()) {
        RunPhase(FramePhase::FixedUpdate);
    }
    RunPhase(FramePhase::Update);
    routines.RunFrame();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    routines.RunEndOfFrame();
}

void FrameDriver::StepFrames(int count, double unscaledDelta) {
    for (int i = 0; i < count; ++i) {
        Step(unscaledDelta);
    }
}

void FrameDriver::SetPaused(bool value) {
    if (paused == value) {
        return;
    }
    // Stored before the event fires, so handlers that set the same value again return early
    // instead of recursing.
    paused = value;
    pauseChanged.Invoke(value);
}

void FrameDriver::SetFocused(bool value) {
    if (focused == value) {
        return;
    }
    focused = value;
    focusChanged.Invoke(value);
}

void FrameDriver::Quit() {
    if (quitRequested) {
        return;
    }
    quitRequested = true;
    quitting.Invoke();
}

} // namespace Engine
