// The save records' entity lists on the game's own contexts: units, drops, orders and currencies
// written with the component lists the save service uses, then read back into fresh contexts.

#include "framework/serialization/EntitySerializationExtensions.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "data_model/generated/Meta/MetaMatcher.h"
#include "data_model/generated/Quest/QuestMatcher.h"
#include "framework/serialization/ComponentRecords.h"
#include "tests/framework/serialization/SavedComponents.h"

#include <gtest/gtest.h>

using namespace DataModel;

namespace {

using Tolv::EntityUtilities::ComponentMapList;
using Tolv::EntityUtilities::EntitySerializationExtensions;
using namespace SerializationTest;

struct BoardRecord {
    std::string appVersion;
    ComponentMapList units;
    ComponentMapList orders;
    ComponentMapList collectibles;
    TOLV_FIELDS(BoardRecord, TOLV_FIELD(appVersion), TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
};

struct MetaRecord {
    ComponentMapList currencies;
    TOLV_FIELDS(MetaRecord, TOLV_FIELD(currencies))
};

class SavedContextsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSavedComponents(); }

    static BoardRecord WriteBoard(const Contexts& contexts) {
        BoardRecord board{"1.0", {}, {}, {}};
        board.units = EntitySerializationExtensions::ToComponentMapList(
            contexts.game().GetGroup(GameMatcher::Unit()), UnitTypes());
        board.orders = EntitySerializationExtensions::ToComponentMapList(
            contexts.quest().GetGroup(QuestMatcher::Quest()), OrderTypes());
        board.collectibles = EntitySerializationExtensions::ToComponentMapList(
            contexts.game().GetGroup(GameMatcher::CollectibleCurrency()), CollectibleTypes());
        return board;
    }

    Contexts contexts;
};

TEST_F(SavedContextsTest, AUnitIsWrittenAsTheSaveFormatShowsIt) {
    GameEntity& unit = *contexts.game().CreateEntity();
    unit.isUnit(true);
    unit.AddUniqueId("u-1");
    unit.AddPosition({1.5F, -2.0F, 0.0F});
    unit.AddConfigId("unit_1");
    unit.isNewUnit(true); // not one of the saved kinds

    auto units = EntitySerializationExtensions::ToComponentMapList(
        contexts.game().GetGroup(GameMatcher::Unit()), UnitTypes());
    EXPECT_EQ(
        Engine::ToJsonText(units),
        R"([{"ConfigId":{"id":"unit_1"},"Position":{"value":{"x":1.5,"y":-2.0,"z":0.0}},"UniqueId":{"id":"u-1"},"Unit":{}}])");
}

TEST_F(SavedContextsTest, ABoardSavedByEarlierBuildsLoadsAndIsSavedAgainByteForByte) {
    // As the game's earlier writer printed it (a document of the whole record, then its text).
    const std::string saved =
        R"({"appVersion":"0.9","units":[{"ConfigId":{"id":"unit_1"},)"
        R"("Position":{"value":{"x":0.37,"y":-5.3,"z":1e-05}},"UniqueId":{"id":"u-\"1\"\n"},)"
        R"("Unit":{}}],"orders":[{"Order":{},"QuestChain":{"category":0,"index":3},)"
        R"("Quest":{"progression":{"meat":1.0,"gold":0.0}},)"
        R"("QuestInfo":{"type":"order","name":"F)"
        "\xc3\xa9"
        R"(te )"
        "\xe2\x82\xac"
        R"(","reward":{"gold":1e+20}},)"
        R"("UniqueId":{"id":"order-0"}}],)"
        R"("collectibles":[{"CollectibleCurrency":{"amount":-4},"ConfigId":{"id":"gold"},)"
        R"("Position":{"value":{"x":3.4028235e+38,"y":16777216.0,"z":-0.0}},)"
        R"("UniqueId":{"id":"d\u0001"}}]})";

    auto board = Engine::FromJsonText<BoardRecord>(saved);
    EntitySerializationExtensions::DeserializeGroup(contexts.game(), board.units);
    EntitySerializationExtensions::DeserializeGroup(contexts.quest(), board.orders);
    EntitySerializationExtensions::DeserializeGroup(contexts.game(), board.collectibles);
    BoardRecord again = WriteBoard(contexts);
    again.appVersion = "0.9";
    EXPECT_EQ(Engine::ToJsonText(again), saved);
    EXPECT_EQ(Engine::ToJsonText(board), saved) << "the maps as read";
}

TEST_F(SavedContextsTest, BoardAndCurrenciesComeBackWhole) {
    for (int i = 0; i < 3; ++i) {
        GameEntity& unit = *contexts.game().CreateEntity();
        unit.AddConfigId("unit_" + std::to_string(i + 1));
        unit.AddUniqueId("unit-" + std::to_string(i));
        unit.isUnit(true);
        unit.AddPosition({static_cast<float>(i), 0.25F, 0.0F});
    }
    GameEntity& drop = *contexts.game().CreateEntity();
    drop.AddConfigId("gold");
    drop.AddUniqueId("drop-1");
    drop.AddCollectibleCurrency(4);
    drop.AddPosition({-1.0F, 3.0F, 0.0F});

    QuestEntity& order = *contexts.quest().CreateEntity();
    order.AddQuest(Engine::OrderedMap<std::string, double>{{"meat", 2.0}});
    order.AddQuestInfo("order", "Feast",
                       Engine::OrderedMap<std::string, double>{{"gold", 10.0}, {"xp", 5.0}});
    order.AddUniqueId("order-1");
    order.isActiveTownQuest(true);
    order.AddCurrencyQuest(Engine::OrderedMap<std::string, double>{{"meat", 6.0}});
    order.AddQuestChain(1, 2);
    order.isOrder(true);

    MetaEntity& gold = *contexts.meta().CreateEntity();
    gold.AddCurrency(125.5);
    gold.AddCurrencyRecharge(3.0F, 60.0F);
    gold.AddUniqueId("gold");
    gold.AddInfiniteCurrency(12.5);
    gold.isExtraRechargeLimit(true);
    MetaEntity& energy = *contexts.meta().CreateEntity();
    energy.AddCurrency(7.0);
    energy.AddUniqueId("energy");
    energy.AddExtraEnergyRecharge(2);

    const std::string boardText = Engine::ToJsonText(WriteBoard(contexts));
    const std::string metaText =
        Engine::ToJsonText(MetaRecord{EntitySerializationExtensions::ToComponentMapList(
            contexts.meta().GetGroup(MetaMatcher::Currency()), CurrencyTypes())});

    Contexts restored;
    auto board = Engine::FromJsonText<BoardRecord>(boardText);
    auto units = EntitySerializationExtensions::DeserializeGroup(restored.game(), board.units);
    EntitySerializationExtensions::DeserializeGroup(restored.game(), board.collectibles);
    auto orders = EntitySerializationExtensions::DeserializeGroup(restored.quest(), board.orders);
    EntitySerializationExtensions::DeserializeGroup(
        restored.meta(), Engine::FromJsonText<MetaRecord>(metaText).currencies);

    ASSERT_EQ(units.size(), 3U);
    EXPECT_TRUE(units[2]->isUnit());
    EXPECT_EQ(units[2]->position().value, (Engine::Vector3{2.0F, 0.25F, 0.0F}));
    ASSERT_EQ(orders.size(), 1U);
    EXPECT_EQ(orders[0]->questChain().index, 2);
    EXPECT_TRUE(orders[0]->isOrder());
    EXPECT_FALSE(orders[0]->isProgressionQuest());

    EXPECT_EQ(Engine::ToJsonText(WriteBoard(restored)), boardText);
    EXPECT_EQ(Engine::ToJsonText(MetaRecord{EntitySerializationExtensions::ToComponentMapList(
                  restored.meta().GetGroup(MetaMatcher::Currency()), CurrencyTypes())}),
              metaText);
}

} // namespace
