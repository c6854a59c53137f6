/*
 * Gives each test its own data and a recording analytics handler, then builds a currency from two
 * halves that only their equal id connects: Configure writes the configuration entry, Own the Meta
 * entity. Tests may use either half alone. Code that looks up the shared contexts by itself sees
 * the same entities as meta() and config().
 */
#pragma once
// Currencies on the shared contexts (made fresh for each test): a configuration entry and a Meta
// entity per currency, as the game has them after loading.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"

class CurrencyFixture : public ::testing::Test {
protected:
    CurrencyFixture() { GameplayServices::SetAnalyticsHandler(&analytics); }
    // The services hold a pointer to a member of this object, so it is taken out before that
    // member goes.
    ~CurrencyFixture() override { GameplayServices::SetAnalyticsHandler(nullptr); }

    static DataModel::Contexts& FreshSharedContexts() {
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        return DataModel::Contexts::sharedInstance();
    }

    // Bound once, before the constructor's body runs; a test that replaced the shared instance
    // later would leave this reference behind.
    DataModel::Contexts& contexts = FreshSharedContexts();
    DataModel::MetaContext& meta() { return contexts.meta(); }
    DataModel::ConfigContext& config() { return contexts.config(); }

    DataModel::ConfigEntity& Configure(const std::string& id, double initialAmount = 0.0) {
        DataModel::ConfigEntity* entry = config().CreateEntity();
        entry->AddUniqueId(id);
        entry->AddCurrencyConfig(initialAmount, "", "", "", "", "");
        return *entry;
    }

    DataModel::MetaEntity& Own(const std::string& id, double amount) {
        DataModel::MetaEntity* currency = meta().CreateEntity();
        currency->AddUniqueId(id);
        currency->AddCurrency(amount);
        return *currency;
    }

    double Amount(const std::string& id) {
        // The entity is used unchecked, so Own must have been called for the id.
        return DataModel::ContextsExtensions::GetEntityWithUniqueId(meta(), id)->currency().amount;
    }

    RecordingAnalyticsHandler analytics;
};
