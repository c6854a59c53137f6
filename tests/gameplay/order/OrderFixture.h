/*
 * Gives order tests a small, repeatable world: fresh shared contexts, a seeded random generator,
 * config read from JSON, and a zero balance for each currency used. Time and analytics are
 * replaced by members of the fixture, which the global services point to until the destructor
 * clears them. Derived tests add the systems they need and make open orders directly, without
 * going through the generator.
 */
#pragma once
// The order systems on fresh shared contexts, run as the root runs them (Execute, then the Quest
// cleanup). Three unit kinds producing "meat", "gold" and "gem" are unlocked by the first three
// level rows; the player is at level 3.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "data_model/generated/Quest/QuestCleanupSystems.h"
#include "engine/random/Random.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/order/CreateCurrencyQuestSystem.h"
#include "gameplay/order/QuestSystems.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"
#include "tests/gameplay/support/SystemsFrame.h"

// "gold" has no CollectibleCurrencyConfig, although the miner produces it, and the reward test
// relies on that gap. Each row allows one to three requirements of 5 to 10 units.
inline constexpr const char* ORDER_DATA = R"({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "hunter", "orderMinAmount": 5, "orderMaxAmount": 10,
     "orderMinType": 1, "orderMaxType": 3},
    {"requiredXp": 10, "unitId": "miner", "orderMinAmount": 5, "orderMaxAmount": 10,
     "orderMinType": 1, "orderMaxType": 3},
    {"requiredXp": 10, "unitId": "mage", "orderMinAmount": 5, "orderMaxAmount": 10,
     "orderMinType": 1, "orderMaxType": 3}]}},
  "hunter": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "meat"}},
  "miner": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "gold"}},
  "mage": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "gem"}},
  "meat": {"CollectibleCurrencyConfig": {"goldReward": 3, "xpReward": 1}},
  "gem": {"CollectibleCurrencyConfig": {"goldReward": 20, "xpReward": 5}}
})";

class OrderFixture : public ::testing::Test {
protected:
    using Amounts = CreateCurrencyQuestSystem::Amounts;

    // The contexts must be replaced first, since the config, the player level and the balances
    // below are all written into them.
    OrderFixture() {
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        // The fixed seed makes the generator's draws the same on each run.
        Engine::Random::InitState(5);
        GameplayServices::SetTime(&systems.time);
        GameplayServices::SetAnalyticsHandler(&analytics);
        // An EXPECT is used because googletest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(ConfigManager::LoadJsonData(ORDER_DATA));
        meta().SetPlayerLevel(3);
        // "xp" is produced by no unit here but is paid as a reward, so it needs a balance as well.
        for (const char* currency : {"meat", "gold", "gem", "xp"}) {
            DataModel::MetaEntity* entity = meta().CreateEntity();
            entity->AddUniqueId(currency);
            entity->AddCurrency(0.0);
        }
    }
    // The services hold pointers to `systems.time` and `analytics`; they have to be cleared before
    // those members are destroyed.
    ~OrderFixture() override {
        GameplayServices::SetTime(nullptr);
        GameplayServices::SetAnalyticsHandler(nullptr);
    }

    DataModel::Contexts& contexts() { return DataModel::Contexts::sharedInstance(); }
    DataModel::MetaContext& meta() { return contexts().meta(); }
    DataModel::QuestContext& quests() { return contexts().quest(); }

    // An open order asking for the amounts.
    DataModel::QuestEntity& Order(const Amounts& requirements) {
        DataModel::QuestEntity* order = quests().CreateEntity();
        order->AddCurrencyQuest(requirements);
        order->AddQuest({});
        // The count is taken before this entity is flagged as an order, so the first id is
        // "order-0" and the next "order-1".
        order->AddUniqueId(
            "order-" + std::to_string(quests().GetGroup(DataModel::QuestMatcher::Order()).Count()));
        order->isOrder(true);
        order->isActiveTownQuest(true);
        return *order;
    }

    SystemsFrame systems;
    RecordingAnalyticsHandler analytics;
};
