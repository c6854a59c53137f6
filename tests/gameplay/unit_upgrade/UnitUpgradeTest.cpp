/*
 * Exercises unit upgrades through the shared meta context, and unit stat arithmetic without any
 * context. The fixture installs fresh contexts, loads the configuration of one unit and creates
 * the gold and unit entities before it initializes the upgrade system. An upgrade test then sets
 * the gold, makes a request, runs a frame and reads the level and the remaining amount. The card
 * test makes the same requests through a view model. The stat tests build their Stats by hand or
 * fill them from a parsed script function.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/script/TolvScript.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/unit_upgrade/ModifyStatTolvScriptFunction.h"
#include "gameplay/unit_upgrade/UnitStatExtensions.h"
#include "gameplay/unit_upgrade/UnitUpgradeSystem.h"
#include "gameplay/unit_upgrade/UnitViewModel.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;
using Tolv::Framework::Utils::TolvScript::TolvScript;

namespace {

class UnitUpgradeTest : public ::testing::Test {
protected:
    // The contexts are replaced first, because meta() and the upgrade system both refer to the
    // shared instance. The entity pointers kept here belong to that instance and must not outlive
    // it.
    UnitUpgradeTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        GameplayServices::SetAnalyticsHandler(&analytics);
        // The index into upgradeCosts is the current level minus one: 100 leads from level 1 to 2
        // and 250 from level 2 to 3. Two costs therefore give three levels.
        EXPECT_TRUE(ConfigManager::LoadJsonData(
            R"({"knight": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "meat",
                                          "costCurrency": "gold", "upgradeCosts": [100, 250]}}})"));
        gold = meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(0.0);
        knight = meta().CreateEntity();
        knight->AddUniqueId("knight");
        knight->AddUnitLevel(1);
        systems.Add<UnitUpgradeSystem>(Contexts::sharedInstance());
        systems.Initialize();
    }
    // The handler is a member of the fixture, so the service's pointer to it is cleared before the
    // member is destroyed.
    ~UnitUpgradeTest() override { GameplayServices::SetAnalyticsHandler(nullptr); }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    // Requests an upgrade and runs a pass; the level after it.
    int Upgrade() {
        // The flag is the request itself. One frame handles it whether the upgrade is paid for or
        // refused, so a refused request does not linger and succeed later when gold arrives.
        knight->isUnitUpgrade(true);
        systems.Frame(0.0f);
        EXPECT_FALSE(knight->isUnitUpgrade()) << "the request is always cleared";
        return knight->unitLevel().level;
    }

    SystemsFrame systems;
    RecordingAnalyticsHandler analytics;
    MetaEntity* gold = nullptr;
    MetaEntity* knight = nullptr;
};

TEST_F(UnitUpgradeTest, EachLevelCostsItsPriceAndTheLastPriceLeadsToTheTopLevel) {
    gold->ReplaceCurrency(99.0);
    EXPECT_EQ(Upgrade(), 1);
    EXPECT_EQ(gold->currency().amount, 99.0) << "nothing is spent without enough gold";

    // 400 pays both prices, 400 - 100 - 250 = 50. The remaining 50 must survive the third request,
    // which is refused because no price is left.
    gold->ReplaceCurrency(400.0);
    EXPECT_EQ(Upgrade(), 2);
    EXPECT_EQ(Upgrade(), 3);
    EXPECT_EQ(gold->currency().amount, 50.0);
    EXPECT_EQ(Upgrade(), 3) << "two costs: level 3 is the top";
    EXPECT_EQ(gold->currency().amount, 50.0);
    // Four requests were made, but the one with 99 gold and the one at the top level are not
    // reported.
    EXPECT_EQ(analytics.Count("upgrade_unit"), 2);
}

TEST_F(UnitUpgradeTest, TheCardShowsThePriceWhetherItCanBePaidAndTheTopLevel) {
    // These join systems that the fixture has already initialized. This test needs them because it
    // also reads its results through a view model's listeners.
    systems.Add<MetaEventSystems>(Contexts::sharedInstance());
    Engine::SceneManager::Instance().Reset();
    Engine::SceneObject* card = Engine::SceneObject::Create("Card");
    auto& model = card->AddComponent<UnitViewModel>();
    model.Initialize(std::any(std::string("knight")));
    gold->ReplaceCurrency(99.0);
    systems.Frame(0.0f);
    EXPECT_TRUE(model.IsUnlocked());
    EXPECT_EQ(model.Level(), 1);
    EXPECT_EQ(model.UpgradeCost(), "100");
    EXPECT_FALSE(model.CanUpgrade()) << "99 gold do not pay 100";
    // Upgrade is called although CanUpgrade is false, to show that the price still holds when the
    // button state is ignored.
    model.Upgrade();
    systems.Frame(0.0f);
    EXPECT_EQ(knight->unitLevel().level, 1);

    gold->ReplaceCurrency(400.0);
    systems.Frame(0.0f);
    EXPECT_TRUE(model.CanUpgrade());
    // Each call gets its own frame, since a request is a flag and two calls before one frame could
    // not be told apart.
    model.Upgrade();
    systems.Frame(0.0f);
    model.Upgrade();
    systems.Frame(0.0f);
    EXPECT_EQ(model.Level(), 3);
    EXPECT_TRUE(model.IsMaxed());
    // The model goes first, while the entities it watches still exist and before its scene object
    // is reset.
    model.Destroy();
    Engine::SceneManager::Instance().Reset();
}

TEST(UnitStatsTest, FinalValuesCombineUntargetedAndTargetedBuffs) {
    UnitStatExtensions::Stats stats;
    UnitStatExtensions::SetBaseValue(stats, StatAttribute::ATK, 10.0);
    // The last argument names the source of a buff, which RemoveBuff later uses as its key. An
    // empty target applies to any query, while "T" applies when the query lists it.
    UnitStatExtensions::AddBuff(stats, StatAttribute::ATK, {StatModifierType::ADD, "", 5.0}, "a");
    UnitStatExtensions::AddBuff(stats, StatAttribute::ATK, {StatModifierType::MUL, "", 2.0}, "b");
    UnitStatExtensions::AddBuff(stats, StatAttribute::ATK, {StatModifierType::ADD, "T", 3.0}, "c");
    const std::vector<std::string> targets{"T"};
    // Additions come before multiplications: (10 + 5) * 2 = 30. With target "T" the third buff
    // joins the sum, (10 + 5 + 3) * 2 = 36.
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute::ATK), 30.0);
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute::ATK, targets), 36.0);
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute::HP), 0.0)
        << "a stat never set";

    // Removing source "b" takes away the doubling and leaves 10 + 5 = 15.
    UnitStatExtensions::RemoveBuff(stats, "b");
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute::ATK), 15.0);
    // Updating rebuilds the buffs from the given functions, so an empty list also drops "a" and
    // "c", which were added by hand.
    UnitStatExtensions::UpdateStats(stats, {});
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute::ATK, targets), 10.0)
        << "no trait functions: no buffs, the base stays";
}

TEST(UnitStatsTest, ModifyStatDescribesABuffForTheFirstOfItsTargets) {
    // The function kind is registered before parsing so that the parser can build it. The registry
    // is shared, hence the clearing at the end.
    TolvScript::AddFunction<ModifyStatTolvScriptFunction>(
        ModifyStatTolvScriptFunction::FUNCTION_ID);
    // Stats and kinds are written by their numbers (4 is HP, 1 is MUL), as saved maps hold them.
    auto functions = TolvScript::ParseFunctions(
        R"(#ModifyStat("stat": 4, "type": 1, "amount": 1.5, "targets": "T,U"))");
    ASSERT_EQ(functions.size(), 1u);
    auto* modify = dynamic_cast<ModifyStatTolvScriptFunction*>(functions[0].get());
    ASSERT_NE(modify, nullptr);
    // Of the list "T,U" the buff keeps "T" alone; "U" gets no buff of its own.
    const UnitStatData::Buff buff = modify->MakeBuff();
    EXPECT_EQ(buff.type, StatModifierType::MUL);
    EXPECT_EQ(buff.target, "T");
    EXPECT_EQ(buff.value, 1.5);

    UnitStatExtensions::Stats stats;
    UnitStatExtensions::SetBaseValue(stats, StatAttribute::HP, 4.0);
    // The trait holds a plain pointer into `functions`, which must stay alive while the stats are
    // updated.
    const std::vector<UnitStatExtensions::TraitFunction> traits{{modify, "trait"}};
    UnitStatExtensions::UpdateStats(stats, traits);
    const std::vector<std::string> targets{"T"};
    // The base of 4 times 1.5 gives 6.
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute::HP, targets), 6.0);
    TolvScript::ClearFunctions();
}

} // namespace
