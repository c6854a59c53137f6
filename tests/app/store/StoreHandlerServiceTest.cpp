/*
 * Follows a product grant from the configured reward script to the player's currencies, the
 * purchase record and the analytics events. The fixture starts gold and gem at zero, loads three
 * products and records the events sent, so a test can compare both the stored amounts and what was
 * reported. Some tests bypass the store and execute script functions directly, to inspect the data
 * they return and the effect of the sandbox flag.
 */
#include "app/store/StoreHandlerService.h"

#include "app/store/AddCurrencyTolvScriptFunction.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/TolvScript.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FakeServices.h"

using namespace DataModel;

namespace {

using namespace Tolv::Framework::Services::Analytics;
using Tolv::Framework::Utils::TolvScript::FunctionData;

// Holds the clock at one instant, so nothing the store derives from the time varies between runs.
class FixedTime final : public ITimeService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    Engine::DateTime Now() const override { return AppTest::FixedInstant(); }
    float DeltaTime() const override { return 0; }
};

class StoreHandlerServiceTest : public AppTest::AppFixture {
protected:
    // The members are complete when this body runs, so the entities are created in the fresh
    // contexts. Starting both currencies at zero makes each later amount equal to what was
    // granted.
    StoreHandlerServiceTest() {
        GameplayServices::SetAnalyticsHandler(&handler);
        MetaEntity* gold = meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(0.0);
        MetaEntity* gem = meta().CreateEntity();
        gem->AddUniqueId("gem");
        gem->AddCurrency(0.0);
        // The products differ on purpose: gold_pack names gold twice to test summing, mixed_pack
        // puts gem between two gold amounts to test order as well, and empty_pack has no reward
        // script at all.
        ConfigManager::LoadJsonData(R"j({
          "gold_pack": {"ShopProductConfig": {"showInShop": true, "rewardScript":
            "#AddCurrency(\"currency\": \"gold\", \"amount\": 100) #AddCurrency(\"currency\": \"gold\", \"amount\": 50)"}},
          "mixed_pack": {"ShopProductConfig": {"showInShop": true, "rewardScript":
            "#AddCurrency(\"currency\": \"gold\", \"amount\": 100) #AddCurrency(\"currency\": \"gem\", \"amount\": 5) #AddCurrency(\"currency\": \"gold\", \"amount\": 1)"}},
          "empty_pack": {"ShopProductConfig": {"showInShop": true}}
        })j");
    }
    ~StoreHandlerServiceTest() override {
        // The global pointer is cleared before the handler is shut down, so nothing can reach the
        // handler through it afterwards.
        GameplayServices::SetAnalyticsHandler(nullptr);
        handler.OnDestroy();
    }
    static MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    static double Gold() {
        return ContextsExtensions::GetEntityWithUniqueId(meta(), "gold")->currency().amount;
    }
    // Keeps the order in which the events were recorded, so comparing with a list checks the
    // sequence of the funnel as well as its content.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& e : analytics.events) {
            if (e.name == "iap_shop_funnel") {
                steps.push_back(ToText(*e.data.Find("step")));
            }
        }
        return steps;
    }
    std::vector<AppTest::SentEvent> Earned() const {
        std::vector<AppTest::SentEvent> earned;
        for (const auto& e : analytics.events) {
            if (e.name == "econ_earn") {
                earned.push_back(e);
            }
        }
        return earned;
    }

    // Fresh contexts before the handler takes them.
    bool contextsMade = [] {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        // The value itself is of no interest. The member exists so that its initializer runs at
        // this place in the declaration order; moved below the handler, it would replace the
        // contexts after the handler was built.
        return true;
    }();
    AppTest::RecordingAnalytics analytics;
    AnalyticsHandlerService handler{analytics};
    FixedTime time;
    // Declared last because it is constructed from the handler and the clock, which must exist
    // first.
    StoreHandlerService store{handler, nullptr, time};
};

TEST_F(StoreHandlerServiceTest, AGrantRunsTheRewardScriptAsShopAndRecordsTheGrant) {
    store.GrantProduct("gold_pack");
    store.GrantProduct("gold_pack");
    // Each grant gives 100 + 50 gold, so two grants make 300.
    EXPECT_DOUBLE_EQ(Gold(), 300.0);
    const auto earned = Earned();
    // Each AddCurrency call reports its own earning, so two calls in each of two grants give four
    // events. Index 1 is the second call of the first grant, hence the 50.
    ASSERT_EQ(earned.size(), 4U);
    EXPECT_EQ(ToText(*earned[0].data.Find("type")), "shop");
    EXPECT_EQ(ToText(*earned[0].data.Find("item_id")), "gold");
    EXPECT_EQ(ToText(*earned[1].data.Find("amount")), "50");
    EXPECT_EQ(meta().purchasedProducts()->products.at("gold_pack").size(), 2U);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"success", "success"}));
    const auto& success = analytics.events.back().data;
    // The reward text covers the last grant alone: 100 + 50 = 150, not the running total of 300.
    EXPECT_EQ(ToText(*success.Find("items_pl")), "{%Q%gold%Q%:150}");
    EXPECT_EQ(meta().playerMetrics()->data.shopPurchasedPayloads, "")
        << "the visit's metrics are cleared";
}

TEST_F(StoreHandlerServiceTest, TheRewardTextListsCurrenciesInTheOrderTheScriptGaveThem) {
    store.GrantProduct("mixed_pack");
    ASSERT_EQ(Steps(), (std::vector<std::string>{"success"}));
    // The two gold amounts merge into 100 + 1 = 101 at the place where gold first appeared, so
    // gold stays ahead of gem although its second amount comes later.
    EXPECT_EQ(ToText(*analytics.events.back().data.Find("items_pl")),
              "{%Q%gold%Q%:101,%Q%gem%Q%:5}");
}

TEST_F(StoreHandlerServiceTest, ASandboxedRunReportsTheSameRewardAndChangesNothing) {
    ConfigEntity* entry =
        ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), "gold_pack");
    // One data object is passed to both functions, so their amounts accumulate in it: 100, then
    // 150.
    FunctionData data;
    data.isSandbox = true;
    for (const auto& function : *entry->shopProductConfig().rewardFunctions) {
        function->Execute(&data);
    }
    Engine::OrderedMap<std::string, double> currencies;
    ASSERT_TRUE(data.GetReturnData("currencies", currencies));
    EXPECT_DOUBLE_EQ(currencies.at("gold"), 150.0);
    EXPECT_DOUBLE_EQ(Gold(), 0.0);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(StoreHandlerServiceTest, AProductWithoutARewardScriptFailsItsImpressionAndGivesNothing) {
    store.GrantProduct("empty_pack");
    // Nothing was granted, so the funnel reports the failure and no success.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"imp_failed"}));
    EXPECT_TRUE(meta().playerMetrics()->data.shopPurchasedPayloads.empty());
    EXPECT_DOUBLE_EQ(Gold(), 0.0);
    // The purchase is recorded even though it gave no reward.
    EXPECT_EQ(meta().purchasedProducts()->products.at("empty_pack").size(), 1U);

    // Clearing the earlier events lets the next check see only the unknown product, which sends
    // nothing at all, while a known product without a script reports a failure.
    analytics.events.clear();
    store.GrantProduct("no_such_product");
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(StoreHandlerServiceTest, InfiniteCurrencyIsGrantedInSeconds) {
    const auto function = Tolv::Framework::Utils::TolvScript::TolvScript::ParseFunction(
        R"(#AddInfiniteCurrency("currency": "gold", "time": 3600))");
    FunctionData data;
    // Running the same parsed function twice on one data object adds the durations: 3600 + 3600 =
    // 7200.
    function->Execute(&data);
    function->Execute(&data);
    Engine::OrderedMap<std::string, float> infinite;
    ASSERT_TRUE(data.GetReturnData("infinite_currencies", infinite));
    EXPECT_FLOAT_EQ(infinite.at("gold"), 7200.0F);
    EXPECT_TRUE(ContextsExtensions::GetEntityWithUniqueId(meta(), "gold")->hasInfiniteCurrency());
}

} // namespace

namespace {

TEST_F(StoreHandlerServiceTest, TheOfferCreationScriptMakesARequestedOfferUnlessSandboxed) {
    auto function =
        Tolv::Framework::Utils::TolvScript::TolvScript::ParseFunction("#CreateTimedOffer()");
    ASSERT_NE(function, nullptr) << "registered with the reward functions";
    // This baseline serves both runs: the sandboxed one must leave the count as it is, and the
    // real one must add exactly one entity.
    const std::size_t before = meta().GetEntities().size();
    FunctionData sandbox;
    sandbox.isSandbox = true;
    EXPECT_FALSE(function->Execute(&sandbox).HasValue());
    EXPECT_EQ(meta().GetEntities().size(), before);

    // Null data is accepted and counts as a real run, not a sandboxed one.
    const auto result = function->Execute(nullptr);
    MetaEntity* const* offer = result.TryGet<MetaEntity*>();
    // The result stores a pointer, so there are two levels to check before use: that a MetaEntity
    // pointer is held, and that it is not null.
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(*offer, nullptr);
    EXPECT_TRUE((*offer)->isCreateTimedOffer());
    EXPECT_EQ(meta().GetEntities().size(), before + 1);
}

} // namespace
