/*
 * Gives screen tests a known starting state: constructing the class replaces the shared contexts,
 * loads the configuration and creates the currencies at zero, after which tests set amounts
 * through Currency. It does not derive from a test class, so it can be a second base beside any
 * scene or screen fixture.
 */
#pragma once
// Fresh shared contexts with a small currency and unit configuration: "gold" and "gem" with
// their coin template and target, the scroll currency "scroll_a", and the unit kinds "hunter",
// "miner" and "mage" whose upgrades cost 50 and then 80 gold.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/config/ConfigManager.h"

// The same path is spelled out in the configuration below. Both must agree, because tests look up
// listed coins by this constant.
inline constexpr const char* SCREENS_COIN = "Tests/UIFramework/Coin";

// "gem" also names the target "Gold", so a test can send a foreign coin to the gold counter.
// "scroll_a" has neither a coin template nor a target.
inline constexpr const char* SCREENS_DATA = R"({
  "gold": {"CurrencyConfig": {"textSprite": "Gold", "floatingImageAsset": "Tests/UIFramework/Coin",
                              "floatingImageTarget": "Gold"},
           "Info": {"name": "Gold", "image": "Currencies#Gold"}},
  "gem": {"CurrencyConfig": {"textSprite": "Gem", "floatingImageAsset": "Tests/UIFramework/Coin",
                             "floatingImageTarget": "Gold"}},
  "scroll_a": {"CurrencyConfig": {"textSprite": "Scroll"}, "Tag": {"tags": "scroll_currency"}},
  "hunter": {"UnitConfig": {"costCurrency": "gold", "upgradeCosts": [50, 80]}},
  "miner": {"UnitConfig": {"costCurrency": "gold", "upgradeCosts": [50, 80]}},
  "mage": {"UnitConfig": {"costCurrency": "gold", "upgradeCosts": [50, 80]}}
})";

class ScreensDataFixture {
protected:
    // The contexts come first, since Currency creates its entities in them.
    ScreensDataFixture() {
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        EXPECT_TRUE(ConfigManager::LoadJsonData(SCREENS_DATA));
        for (const char* currency : {"gold", "gem", "scroll_a"}) {
            Currency(currency, 0.0);
        }
    }

    DataModel::Contexts& contexts() { return DataModel::Contexts::sharedInstance(); }
    DataModel::MetaContext& meta() { return contexts().meta(); }

    // Finds the entity or creates it, so an id is never given to two entities. Currency("gold",
    // 1000) after construction changes the existing entity from 0 to 1000. The reference holds
    // until the contexts are replaced.
    DataModel::MetaEntity& Currency(const std::string& id, double amount) {
        DataModel::MetaEntity* entity =
            DataModel::ContextsExtensions::GetEntityWithUniqueId(meta(), id);
        if (entity == nullptr) {
            entity = meta().CreateEntity();
            entity->AddUniqueId(id);
        }
        entity->ReplaceCurrency(amount);
        return *entity;
    }
};
