// Start-up from launch to the Town state, headless, on the shipped resources: the first scene is
// loaded, consent is given at once, and frames of 1/60 s are stepped until the Town state is
// active. The frames stand for the game's own waits (the scene built an object a frame, the
// configuration read a file a frame, the splash held 0.35 s on a quick start); the time measured
// is our work in them, which must stay within 100 ms. It fails when the Town is not reached.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/consent/IGdprService.h"
#include "app/registry/AppServices.h"
#include "app/services/GameServices.h"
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
    double slowest = 0;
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
        Engine::SceneLoader::LoadScene("Startup", Engine::LoadSceneMode::Single);
        AppServices::Gdpr().SetConsent(true);
        frames = 0;
        while (!TownActive() && frames < FRAME_LIMIT) {
            driver->Step(FRAME);
            ++frames;
        }
        const double work =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, work);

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
    state.counters["slowest_work_ms"] = slowest * 1000;
    if (slowest > WORK_LIMIT_SECONDS) {
        state.SkipWithError("our start-up work took more than 100 ms");
    }
    Engine::DataFolder::SetOverride({});
    Engine::Resources::SetRoot({});
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(BM_StartupToTown)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
