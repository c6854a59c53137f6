// Start-up from launch to the Town state, headless, on the shipped resources: the first scene is
// loaded, consent is given at once, and frames of 1/60 s are stepped until the Town state is
// active. The frames stand for the game's own waits (the scene built an object a frame, the
// configuration read a file a frame, the splash held 0.35 s on a quick start); the time measured
// is our work in them: its median in CPU time (the process's own, so other programs on a busy
// machine do not count) must stay within 100 ms. Wall time is reported as a median only. It fails
// when the Town is not reached.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/consent/IGdprService.h"
#include "app/registry/AppServices.h"
#include "app/services/GameServices.h"
#include "bench/CpuTime.h"
#include "data_model/generated/Contexts.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "startup/init/Init.h"
#include "startup/init/StartupComponents.h"
#include "tests/startup/init/FreshStart.h"

using namespace DataModel;

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int FRAME_LIMIT = 600;
constexpr double WORK_LIMIT_SECONDS = 0.1;

using Bench::ProcessSeconds;

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool TownActive() {
    GameEntity* state = Contexts::sharedInstance().game().activeGameStateEntity();
    return state != nullptr && state->isTownGameState();
}

void BM_StartupToTown(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "tolv-bench-startup";
    Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
    Engine::DataFolder::SetOverride(data);
    StartupComponents::Register();
    int frames = 0;
    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : state) {
        state.PauseTiming();
        StartupTest::FreshStart();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        auto driver = std::make_unique<Engine::FrameDriver>();
        driver->GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
        Contexts::sharedInstance(std::make_unique<Contexts>());
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessSeconds();
        Engine::SceneLoader::LoadScene("Startup", Engine::LoadSceneMode::Single);
        AppServices::Gdpr().SetConsent(true);
        frames = 0;
        while (!TownActive() && frames < FRAME_LIMIT) {
            driver->Step(FRAME);
            ++frames;
        }
        cpu.push_back(ProcessSeconds() - cpuStart);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        if (!TownActive()) {
            state.SkipWithError("start-up did not reach the Town state");
            break;
        }
        StartupTest::FreshStart();
        driver.reset();
        state.ResumeTiming();
    }
    state.counters["frames_to_town"] = frames;
    state.counters["game_seconds_to_town"] = frames * FRAME;
    const double cpuMedian = Median(cpu);
    state.counters["median_cpu_ms"] = cpuMedian * 1000;
    state.counters["median_wall_ms"] = Median(wall) * 1000;
    if (cpuMedian > WORK_LIMIT_SECONDS) {
        state.SkipWithError("our start-up work took more than 100 ms of CPU");
    }
    Engine::DataFolder::SetOverride({});
    Engine::Resources::SetRoot({});
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(BM_StartupToTown)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
