// Components written to JSON through their field tables and read back, as saved entities and
// configuration entries hold them, and the conversions that run after a record is read.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "framework/serialization/ComponentRecords.h"
#include "framework/serialization/EntitySerializationExtensions.h"

using namespace DataModel;

namespace {

using Tolv::EntityUtilities::ComponentRecords;
using Tolv::EntityUtilities::EntitySerializationExtensions;

// An entity in the save format, as JSON.
Engine::Json ComponentMap(const Engine::Ecs::Entity& entity) {
    // Components come out in index order, not in the order they were added. That order compares
    // type names with their Component ending, so QuestChain is written before Quest.
    return Engine::ToJson(EntitySerializationExtensions::ToComponentMap(entity));
}

// A new entity of the context read back from a component map in JSON.
template <class TEntity>
TEntity* ReadEntity(Engine::Ecs::Context<TEntity>& context, const Engine::Json& map) {
    // The entity is created in the given context, so the caller keeps that context alive while it
    // uses the pointer.
    return EntitySerializationExtensions::DeserializeEntity(
        context, Engine::FromJson<Tolv::EntityUtilities::ComponentMap>(map));
}

// Reads a record through the save format's record of its type.
template <class T>
void ReadRecord(const char* json, T& record) {
    ConfigContext registering; // contexts make their record types known
    // The result of Find is used unchecked, so T must be a record type that a ConfigContext makes
    // known. ReadJson also runs the conversions that follow reading, such as splitting the text of
    // a tag.
    ComponentRecords::Find(typeid(T))->ReadJson(Engine::Json::parse(json), record);
}

} // namespace

TEST(ComponentJsonTest, ABoardUnitIsWrittenWithVectorsAsXyzAndFlagsAsEmptyObjects) {
    GameContext game;
    GameEntity* unit = game.CreateEntity();
    unit->AddUniqueId("0f8fad5b-d9cb-469f-a165-70867728950e");
    unit->AddPosition({1.5f, -2.25f, 0.1f});
    unit->AddConfigId("unit_archer");
    unit->isUnit(true);
    // A component that is added and removed again must leave nothing in the record, nor in the
    // count of four checked on the copy.
    unit->AddPrefab("Prefabs/UnitBase");
    unit->RemovePrefab();

    const Engine::Json map = ComponentMap(*unit);
    // 0.1f is not exactly 0.1, and widened to a double it would print as 0.10000000149. The record
    // holds the short form, which still reads back to the same float.
    EXPECT_EQ(
        map.dump(),
        R"({"ConfigId":{"id":"unit_archer"},"Position":{"value":{"x":1.5,"y":-2.25,"z":0.1}},)"
        R"("UniqueId":{"id":"0f8fad5b-d9cb-469f-a165-70867728950e"},"Unit":{}})");

    // The map goes through its text and is parsed again, so the copy comes from what a save would
    // hold and not from the tree in memory.
    GameContext restored;
    GameEntity* copy = ReadEntity(restored, Engine::Json::parse(map.dump()));
    EXPECT_EQ(copy->configId().id, "unit_archer");
    EXPECT_EQ(copy->position().value, (Engine::Vector3{1.5f, -2.25f, 0.1f}));
    EXPECT_EQ(copy->uniqueId().id, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(copy->isUnit());
    EXPECT_EQ(copy->ComponentCount(), 4);
}

TEST(ComponentJsonTest, ACurrencyWithRechargeAndItsStoredFlagRoundTrips) {
    MetaContext meta;
    MetaEntity* gold = meta.CreateEntity();
    gold->AddCurrency(1234.5);
    gold->AddCurrencyRecharge(12.75f, 300.0f);
    gold->AddUniqueId("energy");
    gold->isExtraRechargeLimit(true);
    gold->AddExtraEnergyRecharge(2);

    const Engine::Json map = ComponentMap(*gold);
    // Floating fields keep a decimal point even when whole, as in 300.0 for the duration, while
    // the integer field is written as a bare 2.
    EXPECT_EQ(
        map.dump(),
        R"({"Currency":{"amount":1234.5},"CurrencyRecharge":{"current":12.75,"duration":300.0},)"
        R"("ExtraEnergyRecharge":{"value":2},"ExtraRechargeLimit":{},"UniqueId":{"id":"energy"}})");

    MetaContext restored;
    MetaEntity* copy = ReadEntity(restored, map);
    EXPECT_EQ(copy->currency().amount, 1234.5);
    EXPECT_EQ(copy->currencyRecharge().current, 12.75f);
    EXPECT_EQ(copy->currencyRecharge().duration, 300.0f);
    EXPECT_EQ(copy->extraEnergyRecharge().value, 2);
    EXPECT_TRUE(copy->isExtraRechargeLimit());
    EXPECT_EQ(copy->uniqueId().id, "energy");
}

TEST(ComponentJsonTest, AnOrderKeepsItsMapOrderAndFlags) {
    QuestContext quest;
    QuestEntity* order = quest.CreateEntity();
    // Meat stands before gold, against the alphabet, so a map that sorted its keys would show in
    // the expected text.
    order->AddQuest({{"meat", 3.0}, {"gold", 12.0}});
    order->AddQuestInfo("CurrencyQuest", "Collect", {{"gold", 30.0}, {"xp", 6.0}});
    order->AddUniqueId("a1b2");
    order->isActiveTownQuest(true);
    order->AddCurrencyQuest({{"meat", 5.0}, {"gold", 20.0}});
    order->isOrder(true);
    order->AddQuestChain(2, 0);

    const Engine::Json map = ComponentMap(*order);
    EXPECT_EQ(
        map.dump(),
        R"({"ActiveTownQuest":{},"CurrencyQuest":{"currencies":{"meat":5.0,"gold":20.0}},"Order":{},)"
        R"("QuestChain":{"category":2,"index":0},"Quest":{"progression":{"meat":3.0,"gold":12.0}},)"
        R"("QuestInfo":{"type":"CurrencyQuest","name":"Collect","reward":{"gold":30.0,"xp":6.0}},)"
        R"("UniqueId":{"id":"a1b2"}})");

    QuestContext restored;
    QuestEntity* copy = ReadEntity(restored, map);
    EXPECT_EQ(ComponentMap(*copy), map);
    EXPECT_EQ(copy->questInfo().reward.begin()->first, "gold"); // the first reward stays first
    // A flag that was not set is absent from the record, and absence reads back as false.
    EXPECT_FALSE(copy->isQuestCompleted());
}

TEST(ComponentJsonTest, PlayerRecordsAndUnknownOrMissingMembers) {
    MetaContext meta;
    PlayerMetricsData metrics;
    metrics.shopOpenIndex = 3;
    metrics.shopDuration = 0.5f;
    metrics.shopSource = "bottom_bar";
    // The context makes the entity that holds the metrics and returns it, so the purchases join
    // the same entity and both components land in one record.
    MetaEntity* player = meta.SetPlayerMetrics(metrics);
    player->AddPurchasedProducts(
        {{"starter_pack", {Engine::DateTimeFromText("2024-03-05T14:07:09.25Z")}}});

    const Engine::Json map = ComponentMap(*player);
    // Fields that were left alone are still written, with empty text or 0. The purchase time keeps
    // its fraction as .25, without padding zeros.
    EXPECT_EQ(
        map.dump(),
        R"({"PlayerMetrics":{"data":{"shopOpenIndex":3,"shopDuration":0.5,"shopLastSelectedItem":"",)"
        R"("shopPurchasedPayloads":"","shopSource":"bottom_bar","completedOrderAmount":0,)"
        R"("completedFarmOrderAmount":0}},"PurchasedProducts":{"products":{"starter_pack":["2024-03-05T14:07:09.25Z"]}}})");
    MetaContext restored;
    MetaEntity* copy = ReadEntity(restored, map);
    EXPECT_EQ(copy->playerMetrics().data, metrics);
    EXPECT_EQ(ComponentMap(*copy), map);

    // A key that names no field is ignored; a missing one keeps the empty value.
    ConfigContext config;
    // The same tolerance holds one level up: Nope names no component, so nothing is added for it
    // and the entity ends with one component. The whole number 5 is read into a floating amount.
    ConfigEntity* entry = ReadEntity(
        config,
        Engine::Json::parse(R"({"CurrencyConfig":{"initialAmount":5,"colour":"red"},"Nope":{}})"));
    EXPECT_EQ(entry->currencyConfig().initialAmount, 5.0);
    EXPECT_EQ(entry->currencyConfig().textSprite, "");
    EXPECT_EQ(entry->ComponentCount(), 1);
}

TEST(ComponentJsonTest, ConfigurationRowsReadNestedRecordsAndSkipDerivedFields) {
    ConfigContext config;
    ConfigEntity* levels =
        ReadEntity(config, Engine::Json::parse(R"({"PlayerLevelConfig":{"levels":[
        {"requiredXp":10,"unitId":"unit_archer","orderMinAmount":1.5,"orderMaxAmount":3,"orderMinType":1,
         "orderMaxType":2,"boardLimit":6,"boardSize":{"x":4,"y":5.5}},
        {"requiredXp":25,"rewardFunctions":"ignored"}]},
      "UnitConfig":{"dropWeight":0.25,"producedCurrencyId":"meat","costCurrency":"gold","upgradeCosts":[100,250]}})"));
    const auto& rows = levels->playerLevelConfig().levels;
    // The size is asserted, not just expected, because the checks below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].unitId, "unit_archer");
    EXPECT_EQ(rows[0].boardSize, (Engine::Vector2{4.0f, 5.5f}));
    EXPECT_EQ(rows[0].boardLimit, 6);
    EXPECT_EQ(rows[1].requiredXp, 25.0);
    // The text given for rewardFunctions does not reach the field, which stays without a value.
    EXPECT_FALSE(rows[1].rewardFunctions.has_value());
    EXPECT_EQ(levels->unitConfig().upgradeCosts, (std::vector<double>{100.0, 250.0}));

    // JSON-only texts are read but not written; derived fields are neither.
    TagComponent tag;
    // The result a and b can only come from splitting the text, since the list x in the record is
    // passed over.
    ReadRecord(R"({"tags":"a, b","tagList":["x"]})", tag);
    EXPECT_EQ(tag.tagList, (std::vector<std::string>{"a", "b"}));
    // Both members hold values by now, yet the written record is empty.
    EXPECT_EQ(ComponentRecords::Find(typeid(TagComponent))->WriteJson(tag).dump(), "{}");
}

TEST(ComponentJsonTest, TagTextsBecomeTrimmedTagLists) {
    struct TagCase {
        const char* json;
        // An optional text keeps a missing tag text apart from an empty one, which give different
        // lists.
        std::optional<std::string> tags;
        std::vector<std::string> tagList;
    };
    // Trimming happens twice. The text loses its outer blanks and is stored that way, with the
    // blanks around inner commas kept; then each piece between commas is trimmed by itself. Empty
    // pieces count as tags: "a,,b" gives three, " , " becomes "," and gives two, and an empty text
    // gives one. Only a missing or null text gives an empty list.
    const TagCase cases[] = {
        {R"({"tags":"  scroll_currency , hero ,gem  "})",
         "scroll_currency , hero ,gem",
         {"scroll_currency", "hero", "gem"}},
        {R"({"tags":"a,,b"})", "a,,b", {"a", "", "b"}},
        {R"({"tags":""})", "", {""}},
        {R"({"tags":"solo"})", "solo", {"solo"}},
        {R"({"tags":" , "})", ",", {"", ""}},
        {R"({})", std::nullopt, {}}, // no text: no tags rather than a failure
        {R"({"tags":null})", std::nullopt, {}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.json);
        TagComponent tag;
        ReadRecord(c.json, tag);
        EXPECT_EQ(tag.tags, c.tags);
        EXPECT_EQ(tag.tagList, c.tagList);
    }
}

TEST(ComponentJsonTest, TextForms) {
    UniqueIdComponent uniqueId;
    uniqueId.id = "gold";
    ConfigIdComponent configId;
    configId.id = "unit_archer";
    TagComponent tag;
    tag.tags = "a,b";
    GridElementPositionComponent cell;
    cell.position = {3, -1, 2};
    PositionComponent position;
    EXPECT_EQ(uniqueId.ToString("UniqueId"), "UniqueId=gold");
    EXPECT_EQ(configId.ToString("ConfigId"), "ConfigId=unit_archer");
    // The tags are set directly, with no record read, so tagList is still empty here and the text
    // form must come from tags. Its label is Tags, whatever name is passed in.
    EXPECT_EQ(tag.ToString("Tag"), "Tags=a,b");
    EXPECT_EQ(cell.ToString("GridElementPosition"), "GridElementPosition=(3, -1, 2)");
    // A position adds nothing of its own, so only the passed name comes back.
    EXPECT_EQ(position.ToString("Position"), "Position");
}
