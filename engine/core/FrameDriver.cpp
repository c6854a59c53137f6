#include "engine/core/FrameDriver.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {

FrameDriver* currentDriver = nullptr;

} // namespace

Clock& Time::CurrentClock() {
    if (currentDriver != nullptr) {
        return currentDriver->GetClock();
    }
    static Clock idle;
    return idle;
}

FrameDriver::FrameDriver() : routines(clock), previous(currentDriver) {
    currentDriver = this;
    EngineLog::SetMainThread();
}

FrameDriver::~FrameDriver() {
    routines.StopAll();
    if (currentDriver == this) {
        currentDriver = previous;
    }
}

FrameDriver* FrameDriver::Current() {
    return currentDriver;
}

Subscription FrameDriver::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    auto flag = Subscription::MakeFlag();
    auto& list = hooks[static_cast<std::size_t>(phase)];
    std::erase_if(list, [](const std::shared_ptr<Hook>& h) { return !h->alive->load(); });
    auto entry = std::make_shared<Hook>(Hook{order, nextSequence++, std::move(hook), flag});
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
    const std::vector<std::shared_ptr<Hook>> copy = list;
    for (const auto& hook : copy) {
        if (hook->alive->load()) {
            hook->call();
        }
    }
}

void FrameDriver::Step(double unscaledDelta) {
    inFrame = true;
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
