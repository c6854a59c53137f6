// Cost of one headless frame with many main-loop listeners, many waiting routines, and of the
// calls delayed by frames that services schedule; and of one Dbg information line while the
// switch is off (which must cost next to nothing).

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
    for (auto _ : state) {
        driver.Step(0.016);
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
    benchmark::DoNotOptimize(fired);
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
