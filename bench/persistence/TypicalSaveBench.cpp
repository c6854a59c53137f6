// A typical full save and the load at start: the board record (units, drops, orders), the meta
// record (currencies and unit levels) and the core map, 500 entities and about 75 KB between
// them, in a real "gameDB" written the way the save service does it (core map unflushed, board
// unflushed, meta flushed: one transaction).
//
// The save is split into its serialisation (the records' JSON texts printed straight from the
// entities), its write (the store's flush of ready texts) and the whole. BM_SaveSerialisationMaps
// and BM_SaveSerialisationDom keep the former writers (entities copied into component maps, then
// printed; or a JSON document built for the whole record and then printed) beside it, so one run
// shows all three; they must print the same bytes or the benchmark fails.
//
// Left out everywhere: the save service's own work (the records' other fields, time stamps), the
// contexts' construction and destruction (outside the timed region), and a cold disk: the file
// stays in the operating system's cache between iterations, so the load measures SQLite's reads,
// not the device. The save's wall time does include the device's flushes.

#include "bench/persistence/BoardFill.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "data_model/generated/Meta/MetaMatcher.h"
#include "data_model/generated/Quest/QuestMatcher.h"
#include "data_model/generated/components/CollectibleCurrencyComponent.h"
#include "data_model/generated/components/ConfigIdComponent.h"
#include "data_model/generated/components/CurrencyComponent.h"
#include "data_model/generated/components/CurrencyRechargeComponent.h"
#include "data_model/generated/components/OrderComponent.h"
#include "data_model/generated/components/PositionComponent.h"
#include "data_model/generated/components/QuestChainComponent.h"
#include "data_model/generated/components/QuestComponent.h"
#include "data_model/generated/components/QuestInfoComponent.h"
#include "data_model/generated/components/UniqueIdComponent.h"
#include "data_model/generated/components/UnitComponent.h"
#include "data_model/generated/components/UnitLevelComponent.h"
#include "engine/storage/DataFolder.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"
#include "framework/persistence/SqliteConnection.h"
#include "framework/serialization/ComponentRecords.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "framework/serialization/EntityText.h"
#include "tests/engine/storage/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace DataModel;

namespace {

using namespace Tolv::EntityUtilities;
using namespace Tolv::Framework::Services::Persistence;

constexpr int UNITS = 300;
constexpr int DROPS = 150;
constexpr int ORDERS = 4;
constexpr int CURRENCIES = 9;
constexpr int UNIT_LEVELS = 37;
constexpr int ENTITIES = UNITS + DROPS + ORDERS + CURRENCIES + UNIT_LEVELS; // 500
constexpr int ROWS = 3; // core_persistence, board_data, meta_data
// The two records together; the typical save of the game is about 75 KB.
constexpr std::size_t MIN_RECORD_BYTES = 70 * 1024;

struct BoardRecord {
    std::string appVersion;
    ComponentMapList units, orders, collectibles;
    TOLV_FIELDS(BoardRecord, TOLV_FIELD(appVersion), TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
};

// The same records as the save prints them, from the entities.
struct BoardText {
    std::string appVersion;
    EntityListText units, orders, collectibles;
    TOLV_FIELDS(BoardText, TOLV_FIELD(appVersion), TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
};

struct MetaText {
    std::string appVersion;
    EntityListText currencies, units;
    long long playerLevel = 0;
    TOLV_FIELDS(MetaText, TOLV_FIELD(appVersion), TOLV_FIELD(currencies), TOLV_FIELD(units),
                TOLV_FIELD(playerLevel))
};

struct MetaRecord {
    std::string appVersion;
    ComponentMapList currencies, units;
    long long playerLevel = 0;
    TOLV_FIELDS(MetaRecord, TOLV_FIELD(appVersion), TOLV_FIELD(currencies), TOLV_FIELD(units),
                TOLV_FIELD(playerLevel))
};

void Fill(Contexts& contexts) {
    ComponentRecords::RegisterAll<
        CollectibleCurrencyComponent, ConfigIdComponent, CurrencyComponent,
        CurrencyRechargeComponent, OrderComponent, PositionComponent, QuestChainComponent,
        QuestComponent, QuestInfoComponent, UniqueIdComponent, UnitComponent, UnitLevelComponent>();
    SaveBench::FillBoard(contexts, {UNITS, DROPS, ORDERS, false});
    for (int i = 0; i < CURRENCIES + UNIT_LEVELS; ++i) {
        MetaEntity& entity = *contexts.meta().CreateEntity();
        entity.AddUniqueId("meta-" + std::to_string(i));
        if (i < CURRENCIES) {
            entity.AddCurrency(1234.5 + i);
            entity.AddCurrencyRecharge(12.25F, 300.0F);
        } else {
            entity.AddUnitLevel(i % 9 + 1);
        }
    }
}

struct Saver {
    Contexts contexts;
    ComponentTypeList unitTypes{typeid(ConfigIdComponent), typeid(UniqueIdComponent),
                                typeid(UnitComponent), typeid(PositionComponent)};
    ComponentTypeList dropTypes{typeid(ConfigIdComponent), typeid(UniqueIdComponent),
                                typeid(CollectibleCurrencyComponent), typeid(PositionComponent)};
    ComponentTypeList orderTypes{typeid(QuestComponent), typeid(QuestInfoComponent),
                                 typeid(UniqueIdComponent), typeid(QuestChainComponent),
                                 typeid(OrderComponent)};
    ComponentTypeList currencyTypes{typeid(CurrencyComponent), typeid(CurrencyRechargeComponent),
                                    typeid(UniqueIdComponent)};
    ComponentTypeList levelTypes{typeid(UniqueIdComponent), typeid(UnitLevelComponent)};

    Saver() { Fill(contexts); }

    BoardRecord Board() {
        return BoardRecord{
            "1.0",
            EntitySerializationExtensions::ToComponentMapList(
                contexts.game().GetGroup(GameMatcher::Unit()), unitTypes),
            EntitySerializationExtensions::ToComponentMapList(
                contexts.quest().GetGroup(QuestMatcher::Quest()), orderTypes),
            EntitySerializationExtensions::ToComponentMapList(
                contexts.game().GetGroup(GameMatcher::CollectibleCurrency()), dropTypes)};
    }
    BoardText BoardFromEntities() {
        return BoardText{"1.0",
                         {contexts.game().GetGroup(GameMatcher::Unit()), unitTypes},
                         {contexts.quest().GetGroup(QuestMatcher::Quest()), orderTypes},
                         {contexts.game().GetGroup(GameMatcher::CollectibleCurrency()), dropTypes}};
    }
    MetaText MetaFromEntities() {
        return MetaText{"1.0",
                        {contexts.meta().GetGroup(MetaMatcher::Currency()), currencyTypes},
                        {contexts.meta().GetGroup(MetaMatcher::UnitLevel()), levelTypes},
                        12};
    }
    MetaRecord Meta() {
        return MetaRecord{"1.0",
                          EntitySerializationExtensions::ToComponentMapList(
                              contexts.meta().GetGroup(MetaMatcher::Currency()), currencyTypes),
                          EntitySerializationExtensions::ToComponentMapList(
                              contexts.meta().GetGroup(MetaMatcher::UnitLevel()), levelTypes),
                          12};
    }
};

void FillCore(CorePersistenceService& core) {
    for (int i = 0; i < 13; ++i) {
        core.Set("key_" + std::to_string(i), i);
    }
}

// What the file holds, read through a connection of its own: the rows and their bytes.
struct FileContents {
    int rows = 0;
    std::size_t bytes = 0;
};

FileContents ReadFileContents() {
    SqliteConnection db(Engine::DataFolder::Path() / DatabaseService::Constants::DATABASE_NAME);
    auto count = db.Prepare(R"(SELECT count(*), total(length("Data")) FROM "DatabaseItem")");
    count.Step();
    return {count.ColumnInt(0), static_cast<std::size_t>(std::stoll(*count.ColumnText(1)))};
}

// The save's own check: the file holds the three rows, with every byte of the texts set last.
bool FileHoldsTheSave(benchmark::State& state, DatabaseService& store) {
    const FileContents file = ReadFileContents();
    const std::size_t expected = store.GetText("core_persistence")->size() +
                                 store.GetText("board_data")->size() +
                                 store.GetText("meta_data")->size();
    if (file.rows != ROWS || file.bytes != expected) {
        state.SkipWithError("the file does not hold the rows of the save");
        return false;
    }
    if (expected < MIN_RECORD_BYTES) {
        state.SkipWithError("the records are smaller than the typical save");
        return false;
    }
    state.counters["record_bytes"] = static_cast<double>(expected);
    return true;
}

// Fails unless the three writers print the same texts of both records, of the typical size.
bool SameTexts(benchmark::State& state, Saver& saver, std::size_t bytes) {
    const std::string board = Engine::ToJsonText(saver.BoardFromEntities());
    const std::string meta = Engine::ToJsonText(saver.MetaFromEntities());
    if (board != Engine::ToJsonText(saver.Board()) || meta != Engine::ToJsonText(saver.Meta()) ||
        board != Engine::ToJson(saver.Board()).dump() ||
        meta != Engine::ToJson(saver.Meta()).dump()) {
        state.SkipWithError("the writers print different texts");
        return false;
    }
    if (bytes != board.size() + meta.size() || bytes < MIN_RECORD_BYTES) {
        state.SkipWithError("the records are not the typical save");
        return false;
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
    return true;
}

// The JSON texts of both records, printed straight from the entities.
void BM_SaveSerialisation(benchmark::State& state) {
    Saver saver;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string board = Engine::ToJsonText(saver.BoardFromEntities());
        std::string meta = Engine::ToJsonText(saver.MetaFromEntities());
        bytes = board.size() + meta.size();
        benchmark::DoNotOptimize(board.data());
        benchmark::DoNotOptimize(meta.data());
    }
    SameTexts(state, saver, bytes);
}
BENCHMARK(BM_SaveSerialisation)->Unit(benchmark::kMillisecond);

// The former writer: the entities copied into component maps, then printed.
void BM_SaveSerialisationMaps(benchmark::State& state) {
    Saver saver;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string board = Engine::ToJsonText(saver.Board());
        std::string meta = Engine::ToJsonText(saver.Meta());
        bytes = board.size() + meta.size();
        benchmark::DoNotOptimize(board.data());
        benchmark::DoNotOptimize(meta.data());
    }
    SameTexts(state, saver, bytes);
}
BENCHMARK(BM_SaveSerialisationMaps)->Unit(benchmark::kMillisecond);

// The former writer: a document of the whole record, then its text.
void BM_SaveSerialisationDom(benchmark::State& state) {
    Saver saver;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string board = Engine::ToJson(saver.Board()).dump();
        std::string meta = Engine::ToJson(saver.Meta()).dump();
        bytes = board.size() + meta.size();
        benchmark::DoNotOptimize(board.data());
        benchmark::DoNotOptimize(meta.data());
    }
    if (bytes < MIN_RECORD_BYTES) {
        state.SkipWithError("the records are smaller than the typical save");
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSerialisationDom)->Unit(benchmark::kMillisecond);

// One save as the game writes it: the core rows, then the board and meta records, flushed once.
void SaveAll(Saver& saver, CorePersistenceService& core, DatabaseService& store) {
    core.Save(false);
    store.Set("board_data", saver.BoardFromEntities(), false);
    store.Set("meta_data", saver.MetaFromEntities(), true);
}

// The store's part: ready texts set and flushed (one transaction to the disk).
void BM_SaveWrite(benchmark::State& state) {
    Engine::Testing::TempDataFolder folder;
    Saver saver;
    const std::string board = Engine::ToJsonText(saver.BoardFromEntities());
    const std::string meta = Engine::ToJsonText(saver.MetaFromEntities());
    DatabaseService store;
    CorePersistenceService core(store);
    FillCore(core);
    for (auto _ : state) {
        core.Save(false);
        store.SetText("board_data", board, false);
        store.SetText("meta_data", meta, true);
    }
    FileHoldsTheSave(state, store);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole save: entity lists, JSON texts, one SQLite transaction to disk.
void BM_TypicalSave(benchmark::State& state) {
    Engine::Testing::TempDataFolder folder;
    Saver saver;
    DatabaseService store;
    CorePersistenceService core(store);
    FillCore(core);
    for (auto _ : state) {
        SaveAll(saver, core, store);
    }
    FileHoldsTheSave(state, store);
}
BENCHMARK(BM_TypicalSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both records as read at start, with the store they came from (none when read from texts).
struct Loaded {
    std::unique_ptr<DatabaseService> store;
    BoardRecord board;
    MetaRecord meta;
};

// Times `read` and the filling of fresh contexts from what it read; the contexts are made, and
// the contexts and the store dropped, outside the timed region. Fails unless every saved entity
// came back.
template <class Read>
void TimeLoads(benchmark::State& state, Read read) {
    for (auto _ : state) {
        state.PauseTiming();
        auto contexts = std::make_unique<Contexts>();
        state.ResumeTiming();
        Loaded loaded = read();
        EntitySerializationExtensions::DeserializeGroup(contexts->game(), loaded.board.units);
        EntitySerializationExtensions::DeserializeGroup(contexts->game(),
                                                        loaded.board.collectibles);
        EntitySerializationExtensions::DeserializeGroup(contexts->quest(), loaded.board.orders);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), loaded.meta.currencies);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), loaded.meta.units);
        state.PauseTiming();
        const std::size_t restored =
            contexts->game().Count() + contexts->quest().Count() + contexts->meta().Count();
        loaded.store.reset();
        contexts.reset();
        state.ResumeTiming();
        if (restored != ENTITIES) {
            state.SkipWithError("the load did not restore every saved entity");
            break;
        }
    }
}

// The load at start, from the file: open the store (its settings, its checks and the select of
// every row), parse both records and fill fresh contexts with their entities.
void BM_TypicalLoad(benchmark::State& state) {
    Engine::Testing::TempDataFolder folder;
    {
        Saver saver;
        DatabaseService store;
        CorePersistenceService core(store);
        FillCore(core);
        SaveAll(saver, core, store);
    }
    TimeLoads(state, [] {
        Loaded loaded{std::make_unique<DatabaseService>(), {}, {}};
        loaded.board = loaded.store->Get("board_data", BoardRecord{});
        loaded.meta = loaded.store->Get("meta_data", MetaRecord{});
        return loaded;
    });
}
BENCHMARK(BM_TypicalLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load's CPU part alone, from texts already in memory: parse and fill.
void BM_LoadFromTexts(benchmark::State& state) {
    Saver saver;
    const std::string boardText = Engine::ToJsonText(saver.Board());
    const std::string metaText = Engine::ToJsonText(saver.Meta());
    TimeLoads(state, [&] {
        return Loaded{nullptr, Engine::FromJsonText<BoardRecord>(boardText),
                      Engine::FromJsonText<MetaRecord>(metaText)};
    });
}
BENCHMARK(BM_LoadFromTexts)->Unit(benchmark::kMillisecond);

} // namespace
