// A typical full save: the board record (units, drops, orders), the meta record (currencies and
// unit levels) and the core map, 500 entities between them, written to a real "gameDB" the way
// the save service does it (core map flushed, board unflushed, meta flushed).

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
#include "framework/serialization/ComponentRecords.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "tests/engine/storage/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace DataModel;

namespace {

using namespace Tolv::EntityUtilities;
using namespace Tolv::Framework::Services::Persistence;

constexpr int UNITS = 300;
constexpr int DROPS = 150;
constexpr int ORDERS = 4;
constexpr int CURRENCIES = 9;
constexpr int UNIT_LEVELS = 37; // 500 entities in all

struct BoardRecord {
    std::string appVersion;
    ComponentMapList units, orders, collectibles;
    TOLV_FIELDS(BoardRecord, TOLV_FIELD(appVersion), TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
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
    for (int i = 0; i < UNITS + DROPS; ++i) {
        GameEntity& entity = *contexts.game().CreateEntity();
        entity.AddConfigId(i < UNITS ? "unit_" + std::to_string(i % 12 + 1) : "gold");
        entity.AddUniqueId("9b2d7f4e-0c1a-4e8b-a3f6-" + std::to_string(100000000000 + i));
        entity.AddPosition(
            {static_cast<float>(i % 17) * 0.37F, static_cast<float>(i % 11) * -0.53F, 0.0F});
        if (i < UNITS) {
            entity.isUnit(true);
        } else {
            entity.AddCollectibleCurrency(i % 5 + 1);
        }
    }
    for (int i = 0; i < ORDERS; ++i) {
        QuestEntity& order = *contexts.quest().CreateEntity();
        order.AddQuest(Engine::OrderedMap<std::string, double>{{"meat", 1.0}, {"gold", 0.0}});
        order.AddQuestInfo("order", "order_" + std::to_string(i),
                           Engine::OrderedMap<std::string, double>{{"gold", 25.0}, {"xp", 10.0}});
        order.AddUniqueId("order-" + std::to_string(i));
        order.AddQuestChain(0, i);
        order.isOrder(true);
    }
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
    MetaRecord Meta() {
        return MetaRecord{"1.0",
                          EntitySerializationExtensions::ToComponentMapList(
                              contexts.meta().GetGroup(MetaMatcher::Currency()), currencyTypes),
                          EntitySerializationExtensions::ToComponentMapList(
                              contexts.meta().GetGroup(MetaMatcher::UnitLevel()), levelTypes),
                          12};
    }
};

// The whole save: entity lists, JSON texts, one SQLite transaction to disk.
void BM_TypicalSave(benchmark::State& state) {
    Engine::Testing::TempDataFolder folder;
    Saver saver;
    DatabaseService store;
    CorePersistenceService core(store);
    for (int i = 0; i < 13; ++i) {
        core.Set("key_" + std::to_string(i), i);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        core.Save(false);
        store.Set("board_data", saver.Board(), false);
        store.Set("meta_data", saver.Meta(), true);
        bytes = store.GetText("board_data")->size() + store.GetText("meta_data")->size();
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TypicalSave)->Unit(benchmark::kMillisecond);

// The same save without the disk: entity lists and JSON texts only.
void BM_TypicalSaveSerialisationOnly(benchmark::State& state) {
    Saver saver;
    for (auto _ : state) {
        std::string board = Engine::ToJsonText(saver.Board());
        std::string meta = Engine::ToJsonText(saver.Meta());
        benchmark::DoNotOptimize(board.data());
        benchmark::DoNotOptimize(meta.data());
    }
}
BENCHMARK(BM_TypicalSaveSerialisationOnly)->Unit(benchmark::kMillisecond);

// Reading the save back into fresh contexts, as the start of the game does.
void BM_TypicalLoad(benchmark::State& state) {
    Saver saver;
    const std::string boardText = Engine::ToJsonText(saver.Board());
    const std::string metaText = Engine::ToJsonText(saver.Meta());
    for (auto _ : state) {
        state.PauseTiming();
        auto contexts = std::make_unique<Contexts>();
        state.ResumeTiming();
        auto board = Engine::FromJsonText<BoardRecord>(boardText);
        auto meta = Engine::FromJsonText<MetaRecord>(metaText);
        EntitySerializationExtensions::DeserializeGroup(contexts->game(), board.units);
        EntitySerializationExtensions::DeserializeGroup(contexts->game(), board.collectibles);
        EntitySerializationExtensions::DeserializeGroup(contexts->quest(), board.orders);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), meta.currencies);
        EntitySerializationExtensions::DeserializeGroup(contexts->meta(), meta.units);
        state.PauseTiming();
        contexts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypicalLoad)->Unit(benchmark::kMillisecond);

} // namespace
