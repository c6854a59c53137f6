// One full frame of the game root's systems on a busy town board, headless and without drawing:
// 1,000 idle units and 1,000 drops on the board, each with its pooled view, and four open orders.
// The board is full, so the frame is the steady state of play between touches: it must not touch
// the heap.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/services/ViewServiceWithPool.h"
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
#include "gameplay/unit/UnitExtensions.h"
#include "tests/gameplay/support/RecordingSceneService.h"

using namespace DataModel;

namespace {

constexpr int UNITS = 1000;
constexpr int DROPS = 1000;
constexpr int ORDERS = 4;
constexpr float FRAME = 1.0f / 60.0f;

constexpr const char* DATA = R"({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "warrior", "boardLimit": 1000, "boardSize": {"x": 8, "y": 6},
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

// The game root on a board that is already busy.
class BusyTown {
public:
    BusyTown() {
        Engine::SceneManager::Instance().Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        Engine::RenderComponents::Register();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        Engine::Random::InitState(22);
        GameplayServices::SetTime(&time);
        GameplayServices::SetView(&views);
        GameplayServices::SetScene(&scenes);
        ConfigManager::LoadJsonData(DATA);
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
        for (int i = 0; i < UNITS; ++i) {
            UnitExtensions::CreateUnit(game, "warrior",
                                       UnitExtensions::GetRandomUnitPosition(meta));
        }
        for (int i = 0; i < DROPS; ++i) {
            UnitExtensions::CreateCollectibleCurrency(game, "meat", 1,
                                                      UnitExtensions::GetRandomItemPosition(meta));
        }
        // The first frames enter the Town, make the views and the orders.
        for (int i = 0; i < 5; ++i) {
            driver.Step(FRAME);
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
    }

    // What the frames must leave in place: the board, its views and the open orders.
    bool Intact() const {
        Contexts& contexts = Contexts::sharedInstance();
        GameContext& game = contexts.game();
        std::size_t withViews = 0;
        for (GameEntity* unit : game.GetGroup(GameMatcher::Unit()).GetEntities()) {
            withViews += unit->hasView() && unit->view().controller != nullptr ? 1 : 0;
        }
        return game.GetGroup(GameMatcher::Unit()).Count() == UNITS && withViews == UNITS &&
               game.GetGroup(GameMatcher::CollectibleCurrency()).Count() == DROPS &&
               contexts.quest().GetGroup(QuestMatcher::Order()).Count() == ORDERS &&
               game.unitSpawner() != nullptr && game.unitSpawner()->timer == 0.0f;
    }

    Game* root = nullptr;

private:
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
    for (int i = 0; i < 10; ++i) {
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
    }
}
BENCHMARK(FrameWithACurrencyChange)->Unit(benchmark::kMicrosecond);

} // namespace
