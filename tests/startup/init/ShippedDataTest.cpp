// The configuration data the game ships with, read as start-up reads it: every file of the index
// loads, and the entries refer only to things that exist.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/Resources.h"
#include "engine/records/Json.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneTemplates.h"
#include "gameplay/board_view/BoardViews.h"
#include "gameplay/config/ConfigManager.h"
#include "startup/init/Init.h"

using namespace DataModel;

namespace {

// Loads the whole shipped configuration anew for each test. Script functions are registered before
// the data that names them, and the render and board view types before a test loads a prefab's
// template.
class ShippedDataTest : public ::testing::Test {
protected:
    ShippedDataTest() {
        // Reads from the source tree, so the tests see the data as it stands there and not a copy.
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        Engine::SceneTemplates::Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        Init::RegisterScriptFunctions();
        Engine::RenderComponents::Register();
        BoardViews::RegisterTypes();
        const auto index = Engine::Resources::LoadText("Data/Index");
        EXPECT_TRUE(index.has_value());
        // The index is a JSON list of names relative to "Data/". A file that fails to load is
        // reported by name and the loop goes on, so one run shows every broken file.
        for (const Engine::Json& file : Engine::Json::parse(*index)) {
            EXPECT_TRUE(ConfigManager::LoadJsonFile("Data/" + file.get<std::string>())) << file;
        }
    }
    // Templates and the resource root are shared by the process; both are put back so that later
    // tests don't pick up the shipped ones.
    ~ShippedDataTest() override {
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
    }
    // Null when no configuration entry has the id, which is how the tests below catch a reference
    // to something that doesn't exist.
    static ConfigEntity* Entry(const std::string& id) {
        return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id);
    }
};

// The count and the scroll ids are exact, so adding or removing a currency in the data means
// changing this test as well.
TEST_F(ShippedDataTest, NineCurrenciesWithPicturesAndFourTaggedScrolls) {
    const auto currencies = ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig());
    EXPECT_EQ(currencies.size(), 9u);
    for (ConfigEntity* currency : currencies) {
        // Has to stop the test on failure, because the next line reads the component.
        ASSERT_TRUE(currency->hasInfo()) << currency->uniqueId().id;
        EXPECT_FALSE(currency->info().image.empty()) << currency->uniqueId().id;
    }
    std::set<std::string> scrolls;
    for (ConfigEntity* entry : ContextsExtensions::GetEntitiesWithTag(
             Contexts::sharedInstance().config(), "scroll_currency")) {
        scrolls.insert(entry->uniqueId().id);
    }
    EXPECT_EQ(scrolls, (std::set<std::string>{"normal_scroll", "blue_scroll", "purple_scroll",
                                              "golden_scroll"}));
}

TEST_F(ShippedDataTest, TheLevelTableUnlocksEveryUnitOnceAndNeverShrinksTheGame) {
    const auto& levels = Contexts::sharedInstance().config().playerLevelConfig()->levels;
    ASSERT_GE(levels.size(), 10u);
    std::set<std::string> unlocked;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Rows count from 0 and levels from 1, so the trace names the level.
        SCOPED_TRACE(i + 1);
        const auto& row = levels[i];
        // A level may unlock no unit; its empty id is left out so that two such levels don't count
        // as a repeat.
        if (!row.unitId.empty()) {
            EXPECT_TRUE(unlocked.insert(row.unitId).second) << "unlocked twice";
        }
        if (i > 0) {
            // The required XP must rise with each level, while the two limits may stay level but
            // not fall.
            EXPECT_GT(row.requiredXp, levels[i - 1].requiredXp);
            EXPECT_GE(row.boardLimit, levels[i - 1].boardLimit);
            EXPECT_GE(row.orderMaxAmount, levels[i - 1].orderMaxAmount);
        }
        // Either both are absent or both are present. A row with reward text but no functions
        // gives false on the left and true on the right, and fails: the text was there but could
        // not be read as a script.
        EXPECT_EQ(row.reward.empty(), !row.rewardFunctions.has_value()) << "reward script reads";
    }
    const auto units = ConfigManager::GetConfig(ConfigMatcher::UnitConfig());
    EXPECT_GE(units.size(), 5u);
    // Equal sizes, together with the check in the loop that each unit is unlocked, make the two
    // sets the same. A level naming an unknown unit would make the unlocked set larger, for
    // example 6 ids against 5 units.
    EXPECT_EQ(unlocked.size(), units.size()) << "every unit kind is unlocked by some level";
    for (ConfigEntity* unit : units) {
        SCOPED_TRACE(unit->uniqueId().id);
        EXPECT_TRUE(unlocked.contains(unit->uniqueId().id));
        EXPECT_GT(unit->unitConfig().dropWeight, 0);
        // What a unit produces must be an entry that can be collected; for the currency it costs,
        // existing is enough.
        ConfigEntity* produced = Entry(unit->unitConfig().producedCurrencyId);
        ASSERT_NE(produced, nullptr);
        EXPECT_TRUE(produced->hasCollectibleCurrencyConfig());
        EXPECT_NE(Entry(unit->unitConfig().costCurrency), nullptr);
        EXPECT_FALSE(unit->unitConfig().upgradeCosts.empty());
        EXPECT_NE(Engine::SceneTemplates::Load(unit->prefab().path), nullptr);
    }
}

// Castles and products have only a lower bound, so more can be added freely; notifications and
// timed offers are counted exactly.
TEST_F(ShippedDataTest, CastlesShopNotificationsAndTheReviewPromptAreThere) {
    const auto castles = ConfigManager::GetConfig(ConfigMatcher::CastleConfig());
    EXPECT_GE(castles.size(), 3u);
    for (ConfigEntity* castle : castles) {
        EXPECT_NE(Engine::SceneTemplates::Load(castle->prefab().path), nullptr);
    }
    const auto products = ConfigManager::GetConfig(ConfigMatcher::ShopProductConfig());
    EXPECT_GE(products.size(), 3u);
    for (ConfigEntity* product : products) {
        // Stops here if the reward script was not read, since the next check looks inside it.
        ASSERT_TRUE(product->shopProductConfig().rewardFunctions.has_value())
            << product->uniqueId().id;
        EXPECT_FALSE(product->shopProductConfig().rewardFunctions->empty());
    }
    EXPECT_EQ(ConfigManager::GetConfig(ConfigMatcher::NotificationConfig()).size(), 2u);
    EXPECT_NE(Contexts::sharedInstance().config().rateConfig(), nullptr);
    const auto offers = ConfigManager::GetConfig(ConfigMatcher::TimedOfferConfig());
    // Fatal, so that front() is not reached on an empty list.
    ASSERT_EQ(offers.size(), 1u) << "one timed offer ships";
    // A null condition would mean the offer has no usable script, and start-up creates an offer
    // only from the entity its script returns.
    EXPECT_NE(offers.front()->timedOfferConfig().createCondition, nullptr);
}

} // namespace
