// The game's full save through the save service: the meta record (currencies, offers, unit
// levels, castle, player level, metrics, granted products) and the board record of a 1,000-unit
// board with its drops and orders, serialised and flushed with the core map to a real "gameDB";
// and the load of both records back into fresh contexts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/save/SaveService.h"
#include "app/services/TimeService.h"
#include "bench/persistence/BoardFill.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "tests/engine/storage/TempDataFolder.h"

using namespace DataModel;

namespace {

using Tolv::EntityUtilities::EntitySerializationExtensions;
using namespace Tolv::Framework::Services::Persistence;

constexpr int BOARD_UNITS = 1000;
constexpr int DROPS = 100;
constexpr int ORDERS = 4;
constexpr int CURRENCIES = 9;
constexpr int UNIT_LEVELS = 12;
constexpr int OFFERS = 3;

// Board entities go to the game and quest contexts, the player's to the meta context. Values
// follow the loop index, so repeated runs save the same content apart from what the services add.
void FillGame(Contexts& contexts) {
    SaveBench::FillBoard(contexts, {BOARD_UNITS, DROPS, ORDERS, true});
    MetaContext& meta = contexts.meta();
    for (int i = 0; i < CURRENCIES; ++i) {
        MetaEntity& currency = *meta.CreateEntity();
        currency.AddUniqueId("currency_" + std::to_string(i));
        currency.AddCurrency(1234.5 + i);
        currency.AddCurrencyRecharge(12.25F, 300.0F);
    }
    for (int i = 0; i < UNIT_LEVELS; ++i) {
        MetaEntity& unit = *meta.CreateEntity();
        unit.AddUniqueId("unit_" + std::to_string(i + 1));
        // Levels run from 1 to 9 and then start again: unit_9 gets 8 % 9 + 1 = 9, unit_10 gets 9 %
        // 9 + 1 = 1.
        unit.AddUnitLevel(i % 9 + 1);
    }
    for (int i = 0; i < OFFERS; ++i) {
        MetaEntity& offer = *meta.CreateEntity();
        offer.AddUniqueId("offer_" + std::to_string(i));
        offer.AddTimedOffer(600.0F - static_cast<float>(i));
    }
    MetaEntity& castle = *meta.CreateEntity();
    castle.AddCastleLevel(7);
    castle.AddCastleProgression(420);
    meta.SetPlayerLevel(23);
    meta.SetPlayerMetrics(PlayerMetricsData{4, 12.5F, "gold_pack", "", "currency_icon", 57, 0});
    meta.SetPurchasedProducts({{"gold_pack", {Engine::DateTimeFromText("2026-01-02T03:04:05Z")}}});
}

/// A save service over a real "gameDB" in a fresh data folder, on the shared contexts.
struct Game {
    // Members are built in this order and destroyed in reverse: the core service and the save
    // service are constructed from the members above them, so those must be declared first and
    // outlive them.
    Engine::Testing::TempDataFolder folder;
    Engine::FrameDriver driver;
    DatabaseService database;
    CorePersistenceService core{database};
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    TimeService time;
    SaveService save{database, core, mainLoop, time};

    Game() {
        Engine::SceneManager::Instance().Reset();
        // The benchmark library may call a benchmark function several times, each call building a
        // new Game. Replacing the shared contexts drops the units of the previous call, which
        // would otherwise add up and break the count of BOARD_UNITS.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        FillGame(Contexts::sharedInstance());
        for (int i = 0; i < 13; ++i) {
            core.Set("key_" + std::to_string(i), i);
        }
        save.SetGameLaunched(true);
    }
};

void BM_FullGameSave(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.save.SaveAll();
    }
    // Read back after the loop, so the check adds nothing to the measured time.
    const auto board = game.save.LoadBoard();
    const auto meta = game.save.LoadMeta();
    // The null tests come first because the later operands dereference the records.
    if (!board || board->units.size() != BOARD_UNITS || board->collectibles.size() != DROPS ||
        !meta || meta->units.size() != UNIT_LEVELS || meta->castle.empty()) {
        state.SkipWithError("the save did not write the whole board and player");
        return;
    }
    // Sums the board and player texts only; the core map is left out. Both texts can be
    // dereferenced because the check above has already loaded the two records.
    state.counters["record_bytes"] = static_cast<double>(
        game.database.GetText("board_data")->size() + game.database.GetText("meta_data")->size());
}
BENCHMARK(BM_FullGameSave)->Unit(benchmark::kMillisecond);

// Saves once before the loop, so every round reads the same records through the same store object
// and fills contexts of its own.
void BM_FullGameLoad(benchmark::State& state) {
    Game game;
    game.save.SaveAll();
    std::size_t units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto contexts = std::make_unique<Contexts>();
        state.ResumeTiming();
        const auto board = game.save.LoadBoard();
        const auto meta = game.save.LoadMeta();
        if (!board || !meta) {
            state.SkipWithError("nothing was saved");
            return;
        }
        units =
            EntitySerializationExtensions::DeserializeGroup(contexts->game(), board->units).size();
        EntitySerializationExtensions::DeserializeGroup(contexts->game(), board->collectibles);
        EntitySerializationExtensions::DeserializeGroup(contexts->quest(), board->orders);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), meta->currencies);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), meta->units);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), meta->offers);
        EntitySerializationExtensions::DeserializeEntity(contexts->meta(), meta->castle);
        state.PauseTiming();
        // Units and drops share the game context, which should now hold 1,100 entities, so the
        // check counts the Unit group to get 1,000.
        if (contexts->game().GetGroup(GameMatcher::Unit()).Count() != BOARD_UNITS) {
            state.SkipWithError("the board did not come back whole");
            return;
        }
        // Freed by hand while the timer is paused; left to the end of the loop body, the teardown
        // would run after ResumeTiming and be counted as load time.
        contexts.reset();
        state.ResumeTiming();
    }
    // The count from the last round, not a sum over rounds.
    state.counters["units"] = static_cast<double>(units);
}
BENCHMARK(BM_FullGameLoad)->Unit(benchmark::kMillisecond);

} // namespace
