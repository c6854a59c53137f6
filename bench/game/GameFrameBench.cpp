// One full frame of the game root's systems on a busy town board, headless and without drawing:
// 1,000 units and 1,000 drops on the board, each with its pooled view, and four open orders; 100
// of the units are running towards a far point, the rest stand. The board is full, so the frame
// is the steady state of play between touches: it must not touch the heap. Each case checks that
// its frames did their work: the runners moved by their speed in every frame and their views
// followed them (the position events' pass), the standing units stayed where they were.
//
// And boards of 10,000 and 100,000 units with as many drops: building one (with the first frames
// that make every view), a frame of it and tearing it down, in CPU time; building and tearing
// down the largest costs at most 2 s.

#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ViewServiceWithPool.h"
#include "bench/CpuTime.h"
#include "bench/ecs/AllocationCounter.h"
#include "data_model/generated/Contexts.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/input/InputController.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/unit/UnitAttackSystem.h"
#include "gameplay/unit/UnitExtensions.h"
#include "tests/gameplay/support/RecordingSceneService.h"

using namespace DataModel;

namespace {

constexpr int UNITS = 1000;
constexpr int DROPS = 1000;
constexpr int RUNNERS = 100;
constexpr int ORDERS = 4;
constexpr float FRAME = 1.0f / 60.0f;
// Where the runners run: far enough that none arrives within any benchmark's frames.
constexpr Engine::Vector3 FAR_POINT{0.0f, 1.0e6f, 0.0f};

constexpr const char* DATA = R"({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "warrior", "boardLimit": BOARD_LIMIT, "boardSize": {"x": 8, "y": 6},
     "orderMinAmount": 2, "orderMaxAmount": 6, "orderMinType": 1, "orderMaxType": 1}]}},
  "warrior": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "meat", "costCurrency": "gold",
                             "upgradeCosts": [100]},
              "Prefab": {"path": "Prefabs/Units/Warrior"}},
  "meat": {"CurrencyConfig": {"initialAmount": 0},
           "CollectibleCurrencyConfig": {"goldReward": 2, "xpReward": 1},
           "Info": {"name": "Meat", "description": "", "image": "Currencies#Meat"}},
  "gold": {"CurrencyConfig": {"initialAmount": 0}},
  "xp": {"CurrencyConfig": {"initialAmount": 0}},
  "castle_1": {"CastleConfig": {"index": 1}, "Prefab": {"path": "Prefabs/Castles/Castle1"}}
})";

class FixedTime final : public ITimeService {
public:
    Engine::DateTime Now() const override { return {}; }
    float DeltaTime() const override { return FRAME; }
    void OnInit() override {}
    void OnDestroy() override {}
};

// The game root on a board that is already busy: `units` units (the first `runners` of them sent
// running to FAR_POINT) and `drops` drops, each with its view, and the open orders.
class BusyTown {
public:
    explicit BusyTown(int unitCount = UNITS, int dropCount = DROPS, int runnerCount = RUNNERS)
        : units(unitCount)
        , drops(dropCount)
        , runners(runnerCount) {
        Engine::SceneManager::Instance().Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        Engine::RenderComponents::Register();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        Engine::Random::InitState(22);
        GameplayServices::SetTime(&time);
        GameplayServices::SetView(&views);
        GameplayServices::SetScene(&scenes);
        std::string data = DATA;
        const std::string limit = "BOARD_LIMIT";
        // Full once the runners have left it.
        data.replace(data.find(limit), limit.size(), std::to_string(units - runners));
        ConfigManager::LoadJsonData(data);
        MetaContext& meta = Contexts::sharedInstance().meta();
        for (const char* currency : {"meat", "gold", "xp"}) {
            MetaEntity* entity = meta.CreateEntity();
            entity->AddUniqueId(currency);
            entity->AddCurrency(0.0);
        }
        meta.SetPlayerLevel(1);
        meta.SetCastleLevel(1)->AddCastleProgression(0);
        MetaEntity* warrior = meta.CreateEntity();
        warrior->AddUniqueId("warrior");
        warrior->AddUnitLevel(1);

        Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Engine::Camera>().orthographicSize = 9.0f;

        gameObject = Engine::SceneObject::Create(Game::Constants::OBJECT_NAME);
        gameObject->AddComponent<InputController>();
        root = &gameObject->AddComponent<Game>();
        // Made after the root, whose view system collects them from its construction on.
        GameContext& game = Contexts::sharedInstance().game();
        for (int i = 0; i < units; ++i) {
            UnitExtensions::CreateUnit(game, "warrior",
                                       UnitExtensions::GetRandomUnitPosition(meta));
        }
        for (int i = 0; i < drops; ++i) {
            UnitExtensions::CreateCollectibleCurrency(game, "meat", 1,
                                                      UnitExtensions::GetRandomItemPosition(meta));
        }
        // The first frames enter the Town, make the views and the orders.
        for (int i = 0; i < 5; ++i) {
            driver.Step(FRAME);
        }
        // Runners leave the board as a swipe makes them (a running unit no longer counts on it).
        std::vector<GameEntity*> all = game.GetGroup(GameMatcher::Unit()).GetEntities();
        for (int i = 0; i < runners && i < static_cast<int>(all.size()); ++i) {
            GameEntity* unit = all[static_cast<std::size_t>(i)];
            unit->isUnit(false);
            unit->AddAttacking(FAR_POINT);
            running.push_back(unit);
            runnerStarts.push_back(unit->position().value);
        }
        standing.assign(all.begin() + static_cast<std::ptrdiff_t>(running.size()), all.end());
        for (GameEntity* unit : standing) {
            standingAt.push_back(unit->position().value);
        }
    }

    ~BusyTown() {
        Engine::SceneObject::Destroy(gameObject);
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::SceneManager::Instance().Reset();
        Engine::Resources::SetRoot({});
        GameplayServices::SetTime(nullptr);
        GameplayServices::SetView(nullptr);
        GameplayServices::SetScene(nullptr);
        Contexts::sharedInstance(nullptr); // the board's entities go with their contexts
    }

    // What the frames must leave in place: the board, its views and the open orders.
    bool Intact() const {
        Contexts& contexts = Contexts::sharedInstance();
        GameContext& game = contexts.game();
        std::size_t withViews = 0;
        for (GameEntity* unit : game.GetGroup(GameMatcher::Unit()).Iterate()) {
            withViews += unit->hasView() && unit->view().controller != nullptr ? 1 : 0;
        }
        const auto idle = static_cast<std::size_t>(units) - running.size();
        return game.GetGroup(GameMatcher::Unit()).Count() == idle && withViews == idle &&
               game.GetGroup(GameMatcher::Attacking()).Count() == running.size() &&
               game.GetGroup(GameMatcher::CollectibleCurrency()).Count() ==
                   static_cast<std::size_t>(drops) &&
               contexts.quest().GetGroup(QuestMatcher::Order()).Count() == ORDERS &&
               game.unitSpawner() != nullptr && game.unitSpawner()->timer == 0.0f;
    }

    // Empty when `frames` frames since the runners set off did their work: every runner went its
    // speed times the frame time a frame towards FAR_POINT, and its view stands where it is; the
    // standing units did not move. Else what was wrong. Each step of a runner rounds its float
    // position, by at most a unit in the last place of the distance reached, which bounds the
    // difference from the exact way.
    std::string CheckFrames(long long frames) const {
        const double expected = static_cast<double>(frames) * STEP;
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (std::string wrong = CheckRunner(i); !wrong.empty()) {
                return wrong;
            }
            const float y = running[i]->position().value.y;
            const double went = static_cast<double>(y) - runnerStarts[i].y;
            const double rounding =
                static_cast<double>(frames) *
                (std::nextafter(std::fabs(y), std::numeric_limits<float>::infinity()) -
                 std::fabs(y));
            if (std::fabs(went - expected) > rounding + 1e-3) {
                return "a runner went " + std::to_string(went) + " instead of " +
                       std::to_string(expected) + " in " + std::to_string(frames) + " frames";
            }
        }
        for (std::size_t i = 0; i < standing.size(); ++i) {
            if (!(standing[i]->position().value == standingAt[i])) {
                return "a standing unit moved";
            }
        }
        return {};
    }

    // Runs one frame more and checks that it moved every runner one step (and its view along).
    std::string CheckNextFrame() {
        std::vector<float> before;
        for (const GameEntity* unit : running) {
            before.push_back(unit->position().value.y);
        }
        root->RunFrame();
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (std::string wrong = CheckRunner(i); !wrong.empty()) {
                return wrong;
            }
            const float y = running[i]->position().value.y;
            const float ulp = std::nextafter(y, std::numeric_limits<float>::infinity()) - y;
            if (std::fabs(static_cast<double>(y - before[i]) - STEP) > 2.0 * ulp) {
                return "the frame moved a runner by " + std::to_string(y - before[i]) +
                       " instead of " + std::to_string(STEP);
            }
        }
        return {};
    }

    Game* root = nullptr;

private:
    static constexpr double STEP = UnitAttackSystem::Constants::RUN_SPEED * FRAME;

    // Empty when the runner still runs, with its view where it stands.
    std::string CheckRunner(std::size_t i) const {
        const GameEntity* unit = running[i];
        if (!unit->hasAttacking() || !unit->hasPosition() || !unit->hasView() ||
            unit->view().controller == nullptr) {
            return "a runner stopped running or lost its view";
        }
        if (!(unit->view().controller->GetTransform().LocalPosition() == unit->position().value)) {
            return "a runner's view did not follow it";
        }
        return {};
    }

    int units;
    int drops;
    int runners;
    std::vector<GameEntity*> running;
    std::vector<Engine::Vector3> runnerStarts;
    std::vector<GameEntity*> standing;
    std::vector<Engine::Vector3> standingAt;
    Engine::FrameDriver driver;
    FixedTime time;
    ViewServiceWithPool views;
    RecordingSceneService scenes;
    Engine::SceneObject* gameObject = nullptr;
};

void FullFrame(benchmark::State& state) {
    if (!EcsBench::AllocationCounterWorks()) {
        state.SkipWithError("the allocation counter does not see every kind of allocation");
        return;
    }
    BusyTown town;
    if (!town.Intact()) {
        state.SkipWithError("the board was not set up with its units, drops, views and orders");
        return;
    }
    // A few frames more, so that every buffer has its steady size.
    constexpr int WARM_UP = 10;
    for (int i = 0; i < WARM_UP; ++i) {
        town.root->RunFrame();
    }
    const long long before = AllocationCount();
    for (auto _ : state) {
        town.root->RunFrame();
    }
    const long long allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (!town.Intact()) {
        state.SkipWithError("the frames changed the board");
        return;
    }
    if (const std::string wrong = town.CheckFrames(WARM_UP + state.iterations()); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    if (const std::string wrong = town.CheckNextFrame(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    if (allocations != 0) {
        const std::string message =
            "the steady frame allocated " + std::to_string(allocations) + " times";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(FullFrame)->Unit(benchmark::kMicrosecond);

// The same board in a frame in which a currency changes, so that every open order's progress is
// checked again and the currency events go out. Its allocations are reported, not claimed zero.
void FrameWithACurrencyChange(benchmark::State& state) {
    BusyTown town;
    if (!town.Intact()) {
        state.SkipWithError("the board was not set up with its units, drops, views and orders");
        return;
    }
    MetaContext& meta = Contexts::sharedInstance().meta();
    MetaEntity* meat = nullptr;
    for (MetaEntity* entity : meta.GetGroup(MetaMatcher::Currency()).GetEntities()) {
        meat = entity->uniqueId().id == "meat" ? entity : meat;
    }
    long long checks = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        meat->ReplaceCurrency(static_cast<double>(checks % 2));
        town.root->RunFrame();
        ++checks;
    }
    const long long allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    bool followed = true;
    for (QuestEntity* order :
         Contexts::sharedInstance().quest().GetGroup(QuestMatcher::Order()).GetEntities()) {
        const auto& progression = order->quest().progression;
        const auto found = progression.find("meat");
        followed = followed && found != progression.end() &&
                   found->second == static_cast<double>((checks - 1) % 2);
    }
    if (!followed || !town.Intact()) {
        state.SkipWithError("the orders did not follow the currency, or the board changed");
        return;
    }
    if (std::string wrong = town.CheckFrames(state.iterations()); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
    } else if (wrong = town.CheckNextFrame(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
    }
}
BENCHMARK(FrameWithACurrencyChange)->Unit(benchmark::kMicrosecond);

using Bench::ProcessSeconds;

// A board of range(0) units (100 of them running) and as many drops, each with its view: built
// (with the first frames that make the views), one frame more, torn down; in CPU time.
void LargeBoard(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    constexpr int LARGEST = 100000;
    constexpr double MOST_SECONDS = 2.0; // building and tearing down the largest board
    double build = 0.0;
    double frame = 0.0;
    double tearDown = 0.0;
    // The sprite atlases are decoded once a process (the game does it while it starts) and stay
    // cached: a small board built first keeps that out of the measured build, whichever cases
    // ran before this one.
    { const BusyTown small; }
    for (auto _ : state) {
        double start = ProcessSeconds();
        auto town = std::make_unique<BusyTown>(count, count);
        build += ProcessSeconds() - start;
        if (!town->Intact()) {
            state.SkipWithError("the board was not set up with its units, drops, views and orders");
            return;
        }
        start = ProcessSeconds();
        town->root->RunFrame();
        frame += ProcessSeconds() - start;
        if (!town->Intact()) {
            state.SkipWithError("the frame changed the board");
            return;
        }
        if (const std::string wrong = town->CheckFrames(1); !wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
        start = ProcessSeconds();
        town.reset();
        tearDown += ProcessSeconds() - start;
        if (Engine::SceneManager::Instance().LiveComponentCount() != 0) {
            state.SkipWithError("the tear-down left entities or scene objects behind");
            return;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_s"] = build / n;
    state.counters["frame_ms"] = frame / n * 1e3;
    state.counters["teardown_s"] = tearDown / n;
    state.counters["build_teardown_us_per_unit"] = (build + tearDown) / n / count * 1e6;
    if (count >= LARGEST && (build + tearDown) / n > MOST_SECONDS) {
        const std::string message =
            "building and tearing down the board took " + std::to_string((build + tearDown) / n) +
            " s of CPU (build " + std::to_string(build / n) + " s, tear-down " +
            std::to_string(tearDown / n) + " s), over " + std::to_string(MOST_SECONDS) + " s";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(LargeBoard)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
