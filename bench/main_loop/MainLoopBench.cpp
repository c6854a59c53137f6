// Cost of one headless frame with many main-loop listeners, many waiting routines, and of the
// calls delayed by frames that services schedule; and of one Dbg information line while the
// switch is off (which must cost next to nothing). Each frame case checks its work: every
// listener called once a frame, every routine resumed once a frame, every delayed call fired.

#include "framework/debug/Dbg.h"
#include "framework/main_loop/MainLoopService.h"

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Tolv::Framework::Services::MainLoop::IMainLoopService;
using Tolv::Framework::Services::MainLoop::MainLoopService;

struct Counter {
    long calls = 0;
    void Update() { ++calls; }
};

void FrameWithUpdateListeners(benchmark::State& state) {
    Engine::SceneManager::Instance().Reset();
    Engine::FrameDriver driver;
    MainLoopService service;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (Counter& c : counters) {
        service.AddUpdateListener({&c, &Counter::Update});
    }
    driver.Step(0.016);
    for (auto _ : state) {
        driver.Step(0.016);
    }
    const long frames = static_cast<long>(state.iterations()) + 1;
    for (const Counter& c : counters) {
        if (c.calls != frames) {
            state.SkipWithError("a listener was not called once a frame");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(FrameWithUpdateListeners)->Arg(10)->Arg(100)->Arg(1000);

Engine::Routine Ticker(long& ticks) {
    while (true) {
        ++ticks;
        co_await Engine::NextFrame{};
    }
}

void FrameWithRoutines(benchmark::State& state) {
    Engine::SceneManager::Instance().Reset();
    Engine::FrameDriver driver;
    MainLoopService service;
    long ticks = 0;
    for (long i = 0; i < state.range(0); ++i) {
        service.AttachCoroutine(Ticker(ticks));
    }
    const long before = ticks;
    for (auto _ : state) {
        driver.Step(0.016);
    }
    // Every routine ticks once a frame (its first tick may fall in the first frame or before it).
    const long resumed = ticks - before;
    const long frames = static_cast<long>(state.iterations());
    if (resumed < state.range(0) * frames || resumed > state.range(0) * (frames + 1)) {
        state.SkipWithError("the routines did not tick once a frame each");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(FrameWithRoutines)->Arg(10)->Arg(100)->Arg(1000);

void DelayedCallByFrame(benchmark::State& state) {
    Engine::SceneManager::Instance().Reset();
    Engine::FrameDriver driver;
    MainLoopService service;
    long fired = 0;
    for (auto _ : state) {
        service.DelayedCallByFrame(1, [&fired] { ++fired; });
        driver.Step(0.016);
    }
    driver.Step(0.016);
    // Each call is due one frame after it was asked for: all have fired by the frame after.
    if (fired != static_cast<long>(state.iterations())) {
        state.SkipWithError("not every delayed call fired");
    }
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(DelayedCallByFrame);

void SilentInformationLine(benchmark::State& state) {
    for (auto _ : state) {
        Tolv::Framework::Utils::Dbg::Log("Initialization of Main Loop Service");
    }
}
BENCHMARK(SilentInformationLine);

void WarningLine(benchmark::State& state) {
    Engine::FrameDriver driver;
    for (auto _ : state) {
        Tolv::Framework::Utils::Dbg::LogWarning("Disk low");
    }
}
BENCHMARK(WarningLine);

} // namespace
