/*
 * Checks how xp turns into levels, from the level table through the level-up system to the level
 * bar. The fixture loads a three-row table, creates the xp currency at 0 and starts the player at
 * level 1. Tests then add xp and run frames, where each pass raises at most one level and takes
 * that row's cost from the xp. Level-ups are observed through recorded analytics events, recorded
 * screens and the unit entities they create. The contexts and services are global, so the fixture
 * installs them for each test and clears the service pointers afterwards.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <limits>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/player_level/PlayerLevelUpSystem.h"
#include "gameplay/player_level/PlayerLevelViewModel.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

// Rows needing 10, 25 and 50 xp; the rows unlock "knight", nothing and "mage".
constexpr const char* LEVELS = R"({"player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "knight", "boardLimit": 3},
    {"requiredXp": 25, "unitId": "", "boardLimit": 5},
    {"requiredXp": 50, "unitId": "mage", "boardLimit": 7}]}}})";

// All three calls write to one list, so a test can compare both what was shown and in which order.
class RecordingScreens final : public IGameplayScreens {
public:
    std::vector<std::string> shown;
    void ShowPanelSet(const std::string& assetPath) override { shown.push_back(assetPath); }
    void ShowPopup(const std::string& popupId) override { shown.push_back(popupId); }
    void HideAllPopups() override { shown.push_back("hide popups"); }
};

class PlayerLevelTest : public ::testing::Test {
protected:
    // The services receive addresses of this fixture's members. Those are built before this body
    // runs, and the destructor clears the pointers before they are destroyed.
    PlayerLevelTest() {
        // A fresh set of contexts replaces the shared one, so entities made by an earlier test
        // cannot be found in this one.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        GameplayServices::SetTime(&systems.time);
        GameplayServices::SetAnalyticsHandler(&analytics);
        GameplayServices::SetScreens(&screens);
        EXPECT_TRUE(ConfigManager::LoadJsonData(LEVELS));
        // The xp lives on an entity found by its unique id, with a starting amount of 0 that the
        // tests add to.
        MetaEntity* xp = meta().CreateEntity();
        xp->AddUniqueId("xp");
        xp->AddCurrency(0.0);
        meta().SetPlayerLevel(1);
    }
    ~PlayerLevelTest() override {
        GameplayServices::SetTime(nullptr);
        GameplayServices::SetAnalyticsHandler(nullptr);
        GameplayServices::SetScreens(nullptr);
    }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    std::int64_t Level() { return meta().playerLevel()->currentLevel; }
    double Xp() { return CurrencyExtensions::GetCurrency(meta(), "xp"); }

    SystemsFrame systems;
    RecordingAnalyticsHandler analytics;
    RecordingScreens screens;
};

// Levels count from 1, so level 1 reads the first row and level 3 the last. Anything below reads
// the first row (limit 3) and anything above the last (limit 7).
TEST_F(PlayerLevelTest, RowsAreReadByLevelClampedToTheTable) {
    struct Case {
        std::int64_t level;
        int boardLimit;
    };
    // Subtracting 1 from the smallest 64-bit value would overflow, so the extremes check that the
    // level is clamped without such a step.
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int64_t>::max();
    for (const Case c : {Case{1, 3}, Case{3, 7}, Case{4, 7}, Case{9, 7}, Case{0, 3}, Case{-2, 3},
                         Case{LOWEST, 3}, Case{HIGHEST, 7}}) {
        EXPECT_EQ(PlayerLevelExtensions::GetCurrentLevelData(c.level).boardLimit, c.boardLimit)
            << "level " << c.level;
    }
    // Level 3 still has a row to fill, so it is not the maximum. Only level 4, past the table,
    // counts as maxed, and a very low level never does.
    meta().ReplacePlayerLevel(3);
    EXPECT_FALSE(PlayerLevelExtensions::IsLevelMaxed());
    meta().ReplacePlayerLevel(4);
    EXPECT_TRUE(PlayerLevelExtensions::IsLevelMaxed()) << "past the last of three rows";
    meta().ReplacePlayerLevel(LOWEST);
    EXPECT_FALSE(PlayerLevelExtensions::IsLevelMaxed());
    meta().ReplacePlayerLevel(4);

    // The list starts with an entry to show that the call appends and does not clear what the
    // caller passed in.
    std::vector<std::string> ids{"given"};
    PlayerLevelExtensions::GetUnlockedUnitIds(meta(), ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"given", "knight", "mage"}))
        << "appended in row order, empty ids skipped";
}

TEST_F(PlayerLevelTest, ExperienceWorthTwoLevelsRaisesOneLevelPerPass) {
    systems.Add<PlayerLevelUpSystem>(Contexts::sharedInstance());
    systems.Initialize();
    // Enough for two levels at once: 40 - 10 = 30 after the first pass, 30 - 25 = 5 after the
    // second. The third pass changes nothing.
    CurrencyExtensions::AddCurrency(meta(), "xp", 40.0);
    systems.Frame(0.0f);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Xp(), 30.0);
    systems.Frame(0.0f);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Xp(), 5.0);
    systems.Frame(0.0f);
    EXPECT_EQ(Level(), 3) << "5 xp do not reach the 50 of level 3";

    EXPECT_EQ(analytics.Count("level_up"), 2);
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"level_up_popup", "level_up_popup"}));
    // Reaching level 3 unlocked its row's unit kind at unit level 1; level 2 unlocks nothing.
    const MetaEntity* mage = ContextsExtensions::GetEntityWithUniqueId(meta(), "mage");
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(mage, nullptr);
    EXPECT_EQ(mage->unitLevel().level, 1);
    // Only the mage exists. The knight belongs to the row of level 1, where the player started, so
    // no level-up ever reached it.
    EXPECT_EQ(meta().GetGroup(MetaMatcher::UnitLevel()).Count(), 1u);
}

TEST_F(PlayerLevelTest, AnOwnedKindIsNotUnlockedAgainAndTheConsolePropertyOnlySetsTheLevel) {
    systems.Add<PlayerLevelUpSystem>(Contexts::sharedInstance());
    systems.Initialize();
    MetaEntity* mage = meta().CreateEntity();
    mage->AddUniqueId("mage");
    mage->AddUnitLevel(4);
    // Setting the level directly skips the level-up itself, so no popup is shown.
    PlayerLevelUpSystem::SetPlayerLevel(2);
    EXPECT_EQ(PlayerLevelUpSystem::PlayerLevel(), 2);
    EXPECT_TRUE(screens.shown.empty());

    // Level 2 needs 25, so reaching the cost exactly is enough. The mage of level 3 is already
    // owned and must keep unit level 4, with no second entity made for it.
    CurrencyExtensions::AddCurrency(meta(), "xp", 25.0);
    systems.Frame(0.0f);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(mage->unitLevel().level, 4);
    EXPECT_EQ(meta().GetGroup(MetaMatcher::UnitLevel()).Count(), 1u);
}

TEST_F(PlayerLevelTest, TheLevelBarShowsXpPastTheRowUntilTheLevelUpOfTheNextPass) {
    // The level-up system is added before the event systems, so the bar hears about a new level in
    // the same frame that raised it.
    systems.Add<PlayerLevelUpSystem>(Contexts::sharedInstance());
    systems.Add<MetaEventSystems>(Contexts::sharedInstance());
    systems.Initialize();
    Engine::SceneManager::Instance().Reset();
    Engine::SceneObject* bar = Engine::SceneObject::Create("Level bar");
    auto& model = bar->AddComponent<PlayerLevelViewModel>();
    // The model already has its values when the component is added, before any frame has run.
    EXPECT_EQ(model.Level(), 1);
    EXPECT_EQ(model.MaxXpAmount(), 10.0);
    EXPECT_FALSE(model.IsMaxedOut());

    CurrencyExtensions::AddCurrency(meta(), "xp", 12.0);
    // Outside the pass the bar has heard nothing yet; the pass's event systems tell it.
    systems.Frame(0.0f);
    EXPECT_EQ(model.Level(), 2) << "the level-up ran in this pass";
    // Of the 12 xp, 10 paid for level 1, which leaves 2 of the 25 that level 2 needs.
    EXPECT_EQ(model.XpAmount(), 2.0);
    EXPECT_EQ(model.MaxXpAmount(), 25.0);
    EXPECT_FALSE(model.IsMaxedOut());
    Engine::SceneManager::Instance().Reset();
}

} // namespace
