// The save records' entity lists on the game's own contexts: units, drops, orders and currencies
// written with the component lists the save service uses, then read back into fresh contexts.

#include "framework/serialization/EntitySerializationExtensions.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "data_model/generated/Meta/MetaMatcher.h"
#include "data_model/generated/Quest/QuestMatcher.h"
#include "engine/records/JsonParser.h"
#include "framework/serialization/ComponentRecords.h"
#include "tests/framework/serialization/SavedComponents.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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
    // Members print in the order of this list, not by name: units stand before collectibles.
    // EARLIER_BOARD has the same order and is compared byte for byte, so reordering the fields
    // breaks that test.
    TOLV_FIELDS(BoardRecord, TOLV_FIELD(appVersion), TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
};

struct MetaRecord {
    ComponentMapList currencies;
    TOLV_FIELDS(MetaRecord, TOLV_FIELD(currencies))
};

// A board as the game's earlier writer printed it (a document of the whole record, then its
// text): escapes, non-ASCII text, every number form.
const char* const EARLIER_BOARD =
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

class SavedContextsTest : public ::testing::Test {
protected:
    // Runs before each test body, so the kinds are registered before any list is written or read.
    void SetUp() override { RegisterSavedComponents(); }

    // Units and collectibles come from the same context and are told apart only by the group they
    // are taken from; an entity with both kinds would be written to both lists. The version is
    // fixed at "1.0", so a caller comparing with a text of another version has to set it
    // afterwards.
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

    // Adds to whatever the contexts already hold, so they must be fresh if the board is to be
    // written again as the same text. Units and collectibles go back into one context, and their
    // own components sort them into the two groups again.
    static void LoadBoard(Contexts& into, const BoardRecord& board) {
        EntitySerializationExtensions::DeserializeGroup(into.game(), board.units);
        EntitySerializationExtensions::DeserializeGroup(into.quest(), board.orders);
        EntitySerializationExtensions::DeserializeGroup(into.game(), board.collectibles);
    }

    Contexts contexts;
};

// The components are added in another order than they are printed in. A flag such as Unit prints
// as an empty object, and a whole float keeps its ".0".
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

// The map inside Quest holds "meat" before "gold", so equal bytes also need the maps' insertion
// order kept through reading, loading and writing.
TEST_F(SavedContextsTest, ABoardSavedByEarlierBuildsLoadsAndIsSavedAgainByteForByte) {
    const std::string saved = EARLIER_BOARD;

    auto board = Engine::FromJsonText<BoardRecord>(saved);
    EntitySerializationExtensions::DeserializeGroup(contexts.game(), board.units);
    EntitySerializationExtensions::DeserializeGroup(contexts.quest(), board.orders);
    EntitySerializationExtensions::DeserializeGroup(contexts.game(), board.collectibles);
    BoardRecord again = WriteBoard(contexts);
    // WriteBoard stamps "1.0", while the earlier board says "0.9".
    again.appVersion = "0.9";
    EXPECT_EQ(Engine::ToJsonText(again), saved);
    // Compared after the loads, so it also shows that loading left the board's lists unchanged.
    EXPECT_EQ(Engine::ToJsonText(board), saved) << "the maps as read";
}

TEST_F(SavedContextsTest, BoardAndCurrenciesComeBackWhole) {
    for (int i = 0; i < 3; ++i) {
        GameEntity& unit = *contexts.game().CreateEntity();
        unit.AddConfigId("unit_" + std::to_string(i + 1));
        unit.AddUniqueId("unit-" + std::to_string(i));
        unit.isUnit(true);
        // The position tells the units apart: the third, with i = 2, is "unit_3" at x = 2.0, which
        // is what units[2] is checked for after the restore.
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

    // The two currencies carry different optional kinds, so the lists must cope with a kind that
    // one entity has and the next lacks.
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

    // Only the two texts pass from the first contexts to these, so nothing can come back that was
    // not written.
    Contexts restored;
    auto board = Engine::FromJsonText<BoardRecord>(boardText);
    auto units = EntitySerializationExtensions::DeserializeGroup(restored.game(), board.units);
    // The result is not kept; the drop is checked by the board text at the end.
    EntitySerializationExtensions::DeserializeGroup(restored.game(), board.collectibles);
    auto orders = EntitySerializationExtensions::DeserializeGroup(restored.quest(), board.orders);
    EntitySerializationExtensions::DeserializeGroup(
        restored.meta(), Engine::FromJsonText<MetaRecord>(metaText).currencies);

    ASSERT_EQ(units.size(), 3U);
    EXPECT_TRUE(units[2]->isUnit());
    // Holds only if entities are written in creation order and returned in the order of the list.
    EXPECT_EQ(units[2]->position().value, (Engine::Vector3{2.0F, 0.25F, 0.0F}));
    ASSERT_EQ(orders.size(), 1U);
    EXPECT_EQ(orders[0]->questChain().index, 2);
    EXPECT_TRUE(orders[0]->isOrder());
    // This flag was never set, so it has no member in the text and must read back as false.
    EXPECT_FALSE(orders[0]->isProgressionQuest());

    // Covers what the single checks above leave out: a component lost or changed on the way would
    // alter one of the two texts.
    EXPECT_EQ(Engine::ToJsonText(WriteBoard(restored)), boardText);
    EXPECT_EQ(Engine::ToJsonText(MetaRecord{EntitySerializationExtensions::ToComponentMapList(
                  restored.meta().GetGroup(MetaMatcher::Currency()), CurrencyTypes())}),
              metaText);
}

// Saves take the quick parser (ParseJson's first choice); read through it or through the JSON
// library's own parser, the earlier board and random boards give the same entities.
TEST_F(SavedContextsTest, BoardsReadThroughEitherParserRestoreTheSameEntities) {
    // The fixed seed gives the same sequence of numbers on every run, so a failure can be
    // repeated.
    std::mt19937 random(12);
    // Draws from all bit patterns, subnormals and both zeros included, and draws again on infinity
    // or NaN, which JSON has no number for. The pattern 0x7F800000, for one, is infinity and is
    // rejected.
    const auto anyFloat = [&] {
        float value = 0.0F;
        do {
            value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        } while (!std::isfinite(value));
        return value;
    };
    // Texts that need escaping or are not ASCII. The second is split into two literals because a
    // hex escape takes every hex digit that follows: unsplit, the "a" of "at" would be read as
    // part of \xa9.
    const std::string names[] = {"gold",
                                 "m\xc3\xa9"
                                 "at",
                                 "x\"y\\",
                                 "tab\t\x01",
                                 "\xf0\x9f\x8f\xb0",
                                 ""};
    const auto name = [&] { return names[random() % std::size(names)]; };
    std::vector<std::string> saves{EARLIER_BOARD};
    for (int save = 0; save < 30; ++save) {
        Contexts made;
        // Gives 0 to 11 units, so some boards may have an empty list.
        for (int i = static_cast<int>(random() % 12); i > 0; --i) {
            GameEntity& unit = *made.game().CreateEntity();
            unit.isUnit(true);
            unit.AddConfigId(name());
            unit.AddUniqueId("u-" + std::to_string(random()));
            unit.AddPosition({anyFloat(), anyFloat(), anyFloat()});
        }
        for (int i = static_cast<int>(random() % 12); i > 0; --i) {
            GameEntity& drop = *made.game().CreateEntity();
            drop.AddConfigId(name());
            drop.AddUniqueId(name() + std::to_string(i));
            // The cast covers negative amounts too: a draw of 4294967295 becomes -1.
            drop.AddCollectibleCurrency(static_cast<int>(random()));
            drop.AddPosition({anyFloat(), 0.5F, -0.0F});
        }
        for (int i = static_cast<int>(random() % 4); i > 0; --i) {
            QuestEntity& order = *made.quest().CreateEntity();
            // A 32-bit draw shifted by 20 fills bits 20 to 51 and leaves the exponent bits zero,
            // so the value is zero or a subnormal below 2^-1022. It is always finite and needs no
            // redraw as the floats do.
            order.AddQuest(Engine::OrderedMap<std::string, double>{
                {name(), std::bit_cast<double>(static_cast<std::uint64_t>(random()) << 20)}});
            // Dividing by three mostly gives values without a short decimal form, which need many
            // digits to come back exactly.
            order.AddQuestInfo(name(), name(),
                               Engine::OrderedMap<std::string, double>{{"gold", random() / 3.0}});
            order.AddUniqueId("order-" + std::to_string(i));
            order.AddQuestChain(i, -static_cast<int>(random() % 9));
            // About half the orders lack the flag, yet they are still written, since Quest is what
            // selects them.
            order.isOrder(random() % 2 == 0);
        }
        saves.push_back(Engine::ToJsonText(WriteBoard(made)));
    }
    for (const std::string& saved : saves) {
        SCOPED_TRACE(saved);
        // Makes sure the quick parser takes the text itself; if it declined, the comparison below
        // would no longer show that the two parsers agree.
        ASSERT_TRUE(Engine::JsonParser::Parse(saved).has_value());
        Contexts quick;
        LoadBoard(quick, Engine::FromJsonText<BoardRecord>(saved));
        BoardRecord fromLibrary;
        // Goes around the quick parser: the library builds the whole document and the record is
        // filled from that.
        Engine::FromJsonOwned(Engine::Json::parse(saved), fromLibrary);
        Contexts library;
        LoadBoard(library, fromLibrary);
        // The counts catch an entity restored without the component its group needs, which the
        // written boards would not show.
        EXPECT_EQ(quick.game().Count(), library.game().Count());
        EXPECT_EQ(quick.quest().Count(), library.quest().Count());
        // The two boards are compared with each other and not with the saved text, whose version
        // may differ: the earlier board has "0.9", WriteBoard puts "1.0".
        EXPECT_EQ(Engine::ToJsonText(WriteBoard(quick)), Engine::ToJsonText(WriteBoard(library)));
    }
}

} // namespace
