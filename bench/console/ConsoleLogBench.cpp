// The console's log with its view open: appending 10,000 lines, each laid out by the view as it
// would be drawn. The view shows only the last part of the buffer, so a line costs the same at
// the end of a long session as at its start: the last 1,000 lines may cost at most 1.3 times the
// first 1,000 (the fastest of several runs of each, so a busy machine does not decide).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "dev_tools/console/GameConsole.h"
#include "dev_tools/console/TolvConsole.h"
#include "dev_tools/console/TolvConsoleView.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiComponents.h"

namespace {

using namespace Tolv::Dev::Console;
using Clock = std::chrono::steady_clock;

constexpr int LINES = 10000;
constexpr int BLOCK = 1000;
constexpr double ALLOWED_RATIO = 1.3;

void BM_LogLinesWithTheViewOpen(benchmark::State& state) {
    Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
    Engine::SceneManager::Instance().Reset();
    Engine::FrameDriver driver;
    Engine::Ui::UiComponents::Register();
    GameConsole::RegisterTypes();
    TolvConsole::DestroyInstance();
    TolvConsole& console = TolvConsole::Instance();
    console.Toggle();
    TolvConsoleView* view = console.View();
    if (view == nullptr || !view->IsActive()) {
        state.SkipWithError("the console view did not open");
        return;
    }
    Engine::Ui::Text& shown = *view->content.Get();
    TolvConsoleLogger& log = TolvConsole::Logger();

    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::max();
    std::size_t laidOut = 0;
    for (auto _ : state) {
        log.Clear();
        for (int block = 0; block < LINES / BLOCK; ++block) {
            const auto start = Clock::now();
            for (int i = 0; i < BLOCK; ++i) {
                log.Log("] add_currency gold " + std::to_string(block * BLOCK + i));
                laidOut += shown.Characters().size(); // the layout the view draws
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (block == 0) {
                first = std::min(first, seconds);
            } else if (block == LINES / BLOCK - 1) {
                last = std::min(last, seconds);
            }
        }
    }
    benchmark::DoNotOptimize(laidOut);

    const std::string lastLine = "] add_currency gold " + std::to_string(LINES - 1) + "\n";
    const bool whole = std::count(log.Content().begin(), log.Content().end(), '\n') == LINES;
    const bool current = shown.GetText().ends_with(lastLine);
    const double ratio = last / first;
    state.counters["first_1000_ms"] = first * 1000.0;
    state.counters["last_1000_ms"] = last * 1000.0;
    state.counters["last_over_first"] = ratio;
    TolvConsole::DestroyInstance();
    Engine::SceneManager::Instance().Reset();
    if (!whole) {
        state.SkipWithError("the buffer does not hold every line");
    } else if (!current) {
        state.SkipWithError("the view does not show the last line");
    } else if (ratio > ALLOWED_RATIO) {
        state.SkipWithError(
            ("the last 1,000 lines cost " + std::to_string(ratio) + " times the first 1,000")
                .c_str());
    }
}
BENCHMARK(BM_LogLinesWithTheViewOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
