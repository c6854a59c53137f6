/*
 * Checks how a saved or new player and the timed offers become entities, by calling the functions
 * of LoadPlayerDataStartupState directly, without a scene or a running start-up. Each test begins
 * with fresh shared Contexts filled from the small JSON text below. The function under test then
 * adds Meta entities, which the test looks up by unique id. Saved players are built in a separate
 * Contexts and handed over as a record, so whatever a test finds was put there by the restore.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/LogCapture.h"
#include "framework/script/PrintTolvScriptFunction.h"
#include "framework/script/TolvScript.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "gameplay/config/ConfigManager.h"
#include "startup/init/StartupStates.h"

using namespace DataModel;
using namespace Tolv::Framework::Utils::TolvScript;
using Tolv::EntityUtilities::EntitySerializationExtensions;

namespace {

// Each entry sets up one case. Only energy has a recharge, gem is missing from the saved record,
// and the record's "ticket" is missing here. The five offers cover a script that makes an entity,
// one that returns none, one that throws, no script at all, and one already granted. The no-entity
// and failing offers differ only in the argument name given to #Print, "text" or "message".
constexpr const char* DATA = R"j({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "warrior", "boardLimit": 3, "boardSize": {"x": 4, "y": 3}}]}},
  "gold": {"CurrencyConfig": {"initialAmount": 50}},
  "energy": {"CurrencyConfig": {"initialAmount": 5},
             "CurrencyRechargeConfig": {"max": 5, "duration": 300}},
  "gem": {"CurrencyConfig": {"initialAmount": 3}},
  "made_offer": {"TimedOfferConfig": {"createConditionScript": "#MakeOffer()", "duration": 60}},
  "no_entity_offer": {"TimedOfferConfig": {"createConditionScript": "#Print(\"text\": \"hi\")", "duration": 60}},
  "failing_offer": {"TimedOfferConfig": {"createConditionScript": "#Print(\"message\": \"hi\")", "duration": 60}},
  "no_script_offer": {"TimedOfferConfig": {"duration": 60}},
  "granted_offer": {"TimedOfferConfig": {"createConditionScript": "#MakeOffer()", "duration": 60}}
})j";

// A creation script that makes the offer's Meta entity, as an offer's condition would.
class MakeOfferFunction : public AbstractTolvScriptFunction {
public:
    // The returned entity carries no unique id. The test later finds it as "made_offer", so
    // CreateTimedOffers has to give it the offer's id.
    ScriptResult Execute(FunctionData*) override {
        ++runs;
        MetaEntity* offer = Contexts::sharedInstance().meta().CreateEntity();
        offer->AddTimedOffer(60.0f);
        return offer;
    }
    // Static because the script system is given only the type, so a test has no instance to ask.
    // The count outlives a test, hence the reset in the fixture's constructor.
    static inline int runs = 0;
    TOLV_FIELDS(MakeOfferFunction)
};

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() {
        // The contexts are replaced first because the configuration is loaded into the shared
        // instance, and the functions are registered before the data whose scripts name them.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        TolvScript::AddFunction<PrintTolvScriptFunction>("Print");
        TolvScript::AddFunction<MakeOfferFunction>("MakeOffer");
        MakeOfferFunction::runs = 0;
        EXPECT_TRUE(ConfigManager::LoadJsonData(DATA));
    }
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    // Gives null when no entity has the id, which the tests use to prove absence. Where a test
    // reads a component straight from the result, the entity has to exist.
    MetaEntity* Find(const std::string& id) {
        return ContextsExtensions::GetEntityWithUniqueId(meta(), id);
    }

    // A saved player with gold and energy (recharging, 20 s in) and a currency the data no
    // longer has, dated `saved`; unit and castle as saved.
    static MetaSaveData Record(Engine::DateTime saved) {
        // The entities belong to this local Contexts and end with it. Only their serialized
        // component maps leave in the record, so the shared contexts stay empty until the restore.
        Contexts scratch;
        MetaContext& m = scratch.meta();
        MetaEntity* gold = m.CreateEntity();
        gold->AddUniqueId("gold");
        // Unlike the initial 50 in the data, so a restored amount can't be mistaken for a new one.
        gold->AddCurrency(1234.0);
        MetaEntity* energy = m.CreateEntity();
        energy->AddUniqueId("energy");
        energy->AddCurrency(2.0);
        energy->AddCurrencyRecharge(20.0f, 300.0f);
        MetaEntity* infinite = m.CreateEntity();
        infinite->AddUniqueId("ticket");
        infinite->AddCurrency(1.0);
        MetaSaveData record;
        record.date = saved;
        record.currencies =
            EntitySerializationExtensions::ToComponentMapList(std::vector{gold, energy, infinite});
        // Beyond the single row of the level table above; the restore is still expected to give
        // back 4.
        record.playerLevel = 4;
        MetaEntity* unit = m.CreateEntity();
        unit->AddUniqueId("warrior");
        unit->AddUnitLevel(3);
        record.units = EntitySerializationExtensions::ToComponentMapList(std::vector{unit});
        MetaEntity* castle = m.CreateEntity();
        castle->AddCastleLevel(2);
        castle->AddCastleProgression(40);
        record.castle = EntitySerializationExtensions::ToComponentMap(*castle);
        // The map has to be created before the next line can reach into it.
        record.purchasedProducts.emplace();
        (*record.purchasedProducts)["granted_offer"] = {saved};
        return record;
    }
};

// Covers the three ways saved and configured currencies can meet: in both (gold, energy), only in
// the save (ticket), only in the data (gem). The 120 s expected for energy is still below its 300
// s duration, so no recharge completes and the time shows up unchanged.
TEST_F(PlayerDataTest, ASavedPlayerComesBackWithTheCurrentCurrenciesAndTheTimeAway) {
    const Engine::DateTime saved = Engine::DateTimeFromText("2026-03-01T10:00:00Z");
    Engine::LogCapture log;
    LoadPlayerDataStartupState::RestorePlayer(Contexts::sharedInstance(), Record(saved),
                                              saved + std::chrono::seconds(100));

    EXPECT_DOUBLE_EQ(Find("gold")->currency().amount, 1234.0);
    EXPECT_FALSE(Find("gold")->isCurrencyRechargable());
    EXPECT_TRUE(Find("energy")->isCurrencyRechargable());
    EXPECT_FLOAT_EQ(Find("energy")->currencyRecharge().current, 120.0f) << "20 s + 100 s away";
    EXPECT_EQ(Find("ticket"), nullptr) << "no longer in the configuration data";
    EXPECT_DOUBLE_EQ(Find("gem")->currency().amount, 3.0) << "new in the data: initial amount";
    EXPECT_EQ(meta().playerLevel()->currentLevel, 4);
    EXPECT_EQ(Find("warrior")->unitLevel().level, 3);
    EXPECT_EQ(meta().castleLevelEntity()->castleProgression().damaged, 40);
    EXPECT_TRUE(meta().purchasedProducts()->products.contains("granted_offer"));
}

// The time away is -100 s here. Added as it is, it would turn the saved 20 s into -80 s; the
// expected 20 s shows that a negative span counts as none.
TEST_F(PlayerDataTest, ARecordFromTheFutureAddsNoTime) {
    const Engine::DateTime saved = Engine::DateTimeFromText("2026-03-01T10:00:00Z");
    LoadPlayerDataStartupState::RestorePlayer(Contexts::sharedInstance(), Record(saved),
                                              saved - std::chrono::seconds(100));
    EXPECT_FLOAT_EQ(Find("energy")->currencyRecharge().current, 20.0f);
}

// The amounts come from each initialAmount, and the unit from the unitId of the first level row.
TEST_F(PlayerDataTest, ANewPlayerStartsAtLevelOneWithTheFirstUnit) {
    LoadPlayerDataStartupState::CreateNewPlayer(Contexts::sharedInstance());
    EXPECT_DOUBLE_EQ(Find("gold")->currency().amount, 50.0);
    EXPECT_TRUE(Find("energy")->isCurrencyRechargable());
    EXPECT_EQ(meta().playerLevel()->currentLevel, 1);
    EXPECT_EQ(meta().castleLevel()->level, 1);
    EXPECT_EQ(Find("warrior")->unitLevel().level, 1);
    EXPECT_TRUE(meta().purchasedProducts()->products.empty());
}

TEST_F(PlayerDataTest, OnlyAnOfferWhoseScriptReturnsItsEntityIsCreatedAndGrantedOnesAreNot) {
    LoadPlayerDataStartupState::CreateNewPlayer(Contexts::sharedInstance());
    // Has to come before the offers are created. This offer uses the same script as made_offer, so
    // running it as well would bring the count to 2.
    meta().ReplacePurchasedProducts({{"granted_offer", {}}});
    Engine::LogCapture log;
    LoadPlayerDataStartupState::CreateTimedOffers(Contexts::sharedInstance());

    ASSERT_NE(Find("made_offer"), nullptr);
    EXPECT_TRUE(Find("made_offer")->hasTimedOffer());
    EXPECT_EQ(Find("no_entity_offer"), nullptr);
    EXPECT_EQ(Find("no_script_offer"), nullptr);
    EXPECT_EQ(Find("failing_offer"), nullptr) << "a script that throws is skipped too";
    EXPECT_EQ(Find("granted_offer"), nullptr);
    EXPECT_EQ(MakeOfferFunction::runs, 1) << "a granted offer's script is not run";
    // One each for the offers without an entity, without a script and with a throwing script; the
    // granted offer is passed over without a warning.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 3u);

    // The second call finds the entity made by the first, so the script must not run again.
    LoadPlayerDataStartupState::CreateTimedOffers(Contexts::sharedInstance());
    EXPECT_EQ(MakeOfferFunction::runs, 1) << "an offer held already is not made again";
}

} // namespace
