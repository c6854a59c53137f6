// Reading configuration documents into Config entries, and finding the entries again.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/ecs/EcsException.h"
#include "engine/records/JsonReadError.h"
#include "gameplay/config/ConfigManager.h"

using namespace DataModel;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Covers loading, merging and lookup of entries. Tests compare entity pointers, since a repeated
// id must lead to the same entity and not to an equal one.
class ConfigManagerTest : public ::testing::Test {
protected:
    // Each test reads into a store of its own.
    void SetUp() override { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    void TearDown() override { Contexts::sharedInstance(std::make_unique<Contexts>()); }

    // Fetched anew on each call, because SetUp and the faulty-document test replace the shared
    // contexts; a stored reference would point into the old ones.
    static ConfigContext& Config() { return Contexts::sharedInstance().config(); }

    // For documents that are expected to load. A missing result is recorded as a failure and
    // turned into an empty list, so callers check the size before they index into it.
    static std::vector<ConfigEntity*> Load(const char* document) {
        auto entities = ConfigManager::LoadJsonData(document);
        EXPECT_TRUE(entities.has_value());
        return entities.value_or(std::vector<ConfigEntity*>{});
    }

    static std::vector<ConfigEntity*> Tagged(const std::string& tag) {
        return ContextsExtensions::GetEntitiesWithTag(Config(), tag).ToVector();
    }

    // Captures messages for the whole test, so a count of zero also shows that loading raised no
    // complaint.
    Engine::LogCapture log;
};

} // namespace

TEST_F(ConfigManagerTest, AnEntryCarriesTheComponentsOfItsDocument) {
    const auto entities = Load(R"({
        "scroll_blue": {
            "Info": { "name": "Blue scroll", "image": "Currencies#blue_scroll" },
            "Tag": { "tags": "scroll_currency, currency" },
            "Tappable": {},
            "GridElementSize": { "size": { "x": 2, "y": 3 } }
        },
        "odd_tags": { "Tag": { "tags": "a,,b" } }
    })");

    // The entries come back in document order: scroll_blue stands before odd_tags, which sorting
    // by name would reverse.
    ASSERT_EQ(entities.size(), 2u);
    ConfigEntity* scroll = entities[0];
    EXPECT_EQ(scroll->uniqueId().id, "scroll_blue");
    EXPECT_EQ(scroll->info().name, "Blue scroll");
    EXPECT_EQ(scroll->info().image, "Currencies#blue_scroll");
    EXPECT_EQ(scroll->info().description, ""); // omitted fields keep their defaults
    EXPECT_TRUE(scroll->isTappable());
    EXPECT_EQ(scroll->gridElementSize().size, (Engine::Vector2Int{2, 3}));

    // Two tags with a blank between them, each found through the tag index at once.
    EXPECT_THAT(scroll->tag().tagList, ElementsAre("scroll_currency", "currency"));
    EXPECT_THAT(Tagged("scroll_currency"), ElementsAre(scroll));
    EXPECT_THAT(Tagged("currency"), ElementsAre(scroll));

    // Two commas in a row give an empty tag between them.
    ConfigEntity* odd = entities[1];
    EXPECT_THAT(odd->tag().tagList, ElementsAre("a", "", "b"));
    // The empty tag is an ordinary key of the index and can be looked up like the others.
    EXPECT_THAT(Tagged(""), ElementsAre(odd));

    EXPECT_EQ(ConfigManager::GetConfig("scroll_blue"), scroll);
    EXPECT_EQ(ConfigManager::GetConfig("odd_tags"), odd);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ConfigManagerTest, OneIdInTwoDocumentsIsOneEntryThatKeepsTheFirstCopyOfAComponent) {
    const auto first = Load(R"({ "gold": { "Info": { "name": "Gold" } } })");
    // The clash on Info is logged but does not stop the load: CurrencyConfig, which follows it in
    // the same entry, is still added.
    const auto second = Load(R"({
        "gold": { "Info": { "name": "Coins" }, "CurrencyConfig": { "initialAmount": 100 } },
        "gem": {}
    })");

    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    ConfigEntity* gold = first[0];
    EXPECT_EQ(second[0], gold); // listed again by the second document
    EXPECT_EQ(gold->info().name, "Gold");
    EXPECT_EQ(gold->currencyConfig().initialAmount, 100.0);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre("Info component is already added to gold data!"));

    // An entry without components still exists, with its id alone.
    ConfigEntity* gem = second[1];
    // The one component is the UniqueId that loading gives to each entry.
    EXPECT_EQ(gem->ComponentCount(), 1);
    EXPECT_EQ(ConfigManager::GetConfig("gem"), gem);
    // Three mentions in two documents make two entities, as gold is shared.
    EXPECT_EQ(Config().Count(), 2u);
}

TEST_F(ConfigManagerTest, UnknownNamesAndNullValuesAddNothingSilently) {
    const auto entities = Load(R"({
        "gold": { "Sparkle": { "rate": 3 }, "Info": null, "Prefab": { "path": "Prefabs/Gold" }, "info": { "name": "x" } }
    })");

    ASSERT_EQ(entities.size(), 1u);
    // Component names are case sensitive, so the lower-case info is as unknown as Sparkle.
    EXPECT_FALSE(entities[0]->hasInfo()); // null, and a name spelled otherwise
    EXPECT_EQ(entities[0]->prefab().path, "Prefabs/Gold");
    // UniqueId and Prefab are the two; nothing else in the entry took effect.
    EXPECT_EQ(entities[0]->ComponentCount(), 2);
    EXPECT_EQ(log.Count(), 0u);

    // The id comes from the member name: a UniqueId in the document is a second copy.
    Load(R"({ "gold": { "UniqueId": { "id": "silver" } } })");
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre("UniqueId component is already added to gold data!"));
    EXPECT_EQ(entities[0]->uniqueId().id, "gold");
}

TEST_F(ConfigManagerTest, AnEmptyTextReadsNothing) {
    // Empty text yields no result at all, while an empty object yields a result with no entries.
    // Callers can tell the two apart, and neither creates an entity.
    EXPECT_FALSE(ConfigManager::LoadJsonData("").has_value());
    EXPECT_THAT(Load("{}"), IsEmpty());
    EXPECT_EQ(Config().Count(), 0u);
}

TEST_F(ConfigManagerTest, AFaultyDocumentFailsWithTheReasonAndLeavesWhatWasReadBefore) {
    struct Case {
        const char* name;
        // A script ending in a bracket right before the closing quote would end a plain raw string
        // early, which is why some rows use the j delimiter.
        const char* document;
        const char* message;                 // a piece of the error text
        // Gold is not listed here, since it is loaded before each case and counted separately.
        std::vector<std::string> createdIds; // entries that the faulty document leaves behind
    };
    // The rows show when a fault is noticed. Broken syntax, a wrong outer shape or a number too
    // large for a double, such as 1e400, stop the load before any entity is made, even if a good
    // entry stands first. Faults inside a component appear only while entries are filled: 1e10
    // fits a double but not the index field, so castle_1 already exists. In the last row gem and
    // xp remain, and meat after them is never reached.
    const Case cases[] = {
        {"not JSON",
         R"({ "gem": { "Info": { "name": "Gem" } }, "xp" { } })",
         "not valid JSON: parse error at line 1",
         {}},
        {"cut short", R"({ "gem": { "Info": )", "not valid JSON", {}},
        {"not an object",
         R"([ "gem" ])",
         "expected an object of configuration entries, found an array",
         {}},
        {"an entry that is no object",
         R"({ "gem": {}, "xp": 5 })",
         "xp: expected an object of components, found an integer",
         {}},
        {"a number beyond any field",
         R"({ "castle_1": { "CastleConfig": { "index": 1e400 } } })",
         "castle_1.CastleConfig.index: number 1e400 is out of range",
         {}},
        {"a number beyond its field",
         R"({ "castle_1": { "CastleConfig": { "index": 1e10 } } })",
         "castle_1.CastleConfig.index: number 10000000000.0 is not an integer in range",
         {"castle_1"}},
        {"a script that does not parse",
         R"j({ "shop_1": { "ShopProductConfig": { "rewardScript": "#Nope()" } } })j",
         "shop_1.ShopProductConfig.rewardScript: not a valid script: Function Nope is not "
         "registered!",
         {"shop_1"}},
        {"a condition that does not parse",
         R"j({ "offer_1": { "TimedOfferConfig": { "createConditionScript": "#Print(x)" } } })j",
         "offer_1.TimedOfferConfig.createConditionScript: not a valid script: ",
         {"offer_1"}},
        {"a field of the wrong kind",
         R"({ "gem": { "Info": { "name": "Gem" } }, "xp": { "Prefab": { "path": 5 } }, "meat": {} })",
         "xp.Prefab.path: expected a string, found an integer",
         {"gem", "xp"}},
    };
    // The check after the loop reads the store left by the last case, so the row that creates gem
    // has to stay at the end of the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps leftovers of the previous one out of the count below.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        ConfigEntity* gold = Load(R"({ "gold": { "Info": { "name": "Gold" } } })").at(0);

        try {
            // Only JsonReadError is caught, so an exception of another type would fail the test.
            ConfigManager::LoadJsonData(c.document);
            ADD_FAILURE() << "the document was accepted";
        } catch (const Engine::JsonReadError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }

        EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(Config(), "gold"), gold);
        EXPECT_EQ(gold->info().name, "Gold");
        // Gold plus the leftovers: the last case expects 1 + 2 = 3 entities.
        EXPECT_EQ(Config().Count(), 1 + c.createdIds.size());
        for (const std::string& id : c.createdIds) {
            EXPECT_NE(ContextsExtensions::GetEntityWithUniqueId(Config(), id), nullptr) << id;
        }
    }
    // Components read before the faulty one stay on their entry.
    EXPECT_EQ(ConfigManager::GetConfig("gem")->info().name, "Gem");
}

TEST_F(ConfigManagerTest, IndexErrorsPassOnToTheCaller) {
    // Castle entries are indexed by their number, and one number can belong to one entry only.
    Load(R"({ "castle_a": { "CastleConfig": { "index": 1 } } })");
    EXPECT_NE(ContextsExtensions::GetEntityWithCastleConfig(Config(), 1), nullptr);
    try {
        // Prefab stands before CastleConfig on purpose: the clash comes at the second component,
        // and the checks below show that the entity and its first component stay.
        ConfigManager::LoadJsonData(
            R"({ "castle_b": { "Prefab": { "path": "Prefabs/B" }, "CastleConfig": { "index": 1 } } })");
        ADD_FAILURE() << "a second castle look under one index was accepted";
    } catch (const Engine::Ecs::EcsException& error) {
        // The error keeps its own type and is not turned into a JsonReadError, so callers of
        // LoadJsonData have to expect both.
        EXPECT_EQ(error.Kind(), Engine::Ecs::EcsErrorKind::IndexKeyTaken);
    }
    ConfigEntity* castleB = ContextsExtensions::GetEntityWithUniqueId(Config(), "castle_b");
    ASSERT_NE(castleB, nullptr);
    EXPECT_EQ(castleB->prefab().path, "Prefabs/B");
}

TEST_F(ConfigManagerTest, GetConfigLogsAndYieldsNoneForAMissingEntry) {
    ConfigEntity* gold =
        Load(
            R"({ "gold": { "Tag": { "tags": "currency" } }, "xp": { "Info": {} }, "gem": { "Tag": { "tags": "currency" } } })")
            .at(0);

    // An empty id and an unknown one both give null, but each logs its own message; the matcher
    // below also fixes their order.
    EXPECT_EQ(ConfigManager::GetConfig(""), nullptr);
    EXPECT_EQ(ConfigManager::GetConfig("silver"), nullptr);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre("Config id cannot be null", "Config entry not found silver"));

    GameEntity* drop = Contexts::sharedInstance().game().CreateEntity();
    drop->AddConfigId("gold");
    // This overload looks up the entry through the config id stored on the game entity.
    EXPECT_EQ(ConfigManager::GetConfig(*drop), gold);
    GameEntity* stray = Contexts::sharedInstance().game().CreateEntity();
    EXPECT_ANY_THROW(
        ConfigManager::GetConfig(*stray)); // an entity without a config id is a caller's error

    const auto tagged = ConfigManager::GetConfig(ConfigMatcher::Tag());
    EXPECT_EQ(tagged, Config().GetGroup(ConfigMatcher::Tag()).GetEntities());
    // Gold and gem carry tags, while xp has only Info and is left out.
    EXPECT_EQ(tagged.size(), 2u);
    EXPECT_THAT(ConfigManager::GetConfig(ConfigMatcher::CastleConfig()), IsEmpty());
}

TEST_F(ConfigManagerTest, LoadJsonFileReadsATextResource) {
    Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/tests/gameplay/config/resources");
    const auto entities = ConfigManager::LoadJsonFile("Data/Castles");
    const auto missing = ConfigManager::LoadJsonFile("Data/Missing");
    // The root is global, so it is put back before the first ASSERT; a failing one leaves the test
    // at once and would pass the changed root on to later tests.
    Engine::Resources::SetRoot({});

    ASSERT_TRUE(entities.has_value());
    ASSERT_EQ(entities->size(), 2u);
    EXPECT_EQ(ContextsExtensions::GetEntityWithCastleConfig(Config(), 2), entities->at(1));
    EXPECT_EQ(entities->at(1)->prefab().path, "Prefabs/Castles/Castle2");

    // A missing file is reported through the log and an empty result, not through an exception.
    EXPECT_FALSE(missing.has_value());
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre("Config file not found Data/Missing"));
}
