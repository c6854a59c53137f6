/*
 * Connects the analytics handler to a recording analytics service and triggers it in the ways the
 * game does: through currency changes, popup events and direct calls. Currency code is given no
 * handler, so it reaches this one through GameplayServices, while popup events arrive through a
 * static event. The recorded parameters are compared as ordered text. Both routes are global, so
 * the fixture must undo them after each test.
 */
#include "app/analytics_handler/AnalyticsHandlerService.h"

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/app/FakeServices.h"
#include "ui_framework/layers/UIPopupLayer.h"

using namespace DataModel;

namespace {

using namespace Tolv::Framework::Services::Analytics;

class AnalyticsHandlerServiceTest : public ::testing::Test {
protected:
    AnalyticsHandlerServiceTest() {
        Engine::SceneManager::Instance().Reset();
        GameplayServices::SetAnalyticsHandler(&handler);
        // Currency calls below find their balance by the id "gold", so the entity must exist,
        // starting from zero, before a test adds or spends.
        MetaEntity* gold = meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(0.0);
    }
    ~AnalyticsHandlerServiceTest() override {
        // GameplayServices holds a plain pointer to a member of this fixture, so it is cleared
        // before the handler dies. OnDestroy then takes the handler off the static popup event;
        // one test has called it already by this point, so it must bear a second call.
        GameplayServices::SetAnalyticsHandler(nullptr);
        handler.OnDestroy();
        Engine::SceneManager::Instance().Reset();
    }
    static MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    // Flattens the parameters to pairs in their stored order, so one comparison covers keys,
    // values and order.
    static std::vector<std::pair<std::string, std::string>> Texts(const AnalyticsEventData& d) {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& [key, value] : d) {
            texts.emplace_back(key, ToText(value));
        }
        return texts;
    }
    // Only raises the open event; no popup is registered or shown.
    void OpenPopup(const std::string& id) {
        auto& layer =
            Engine::SceneObject::Create("Popups")->AddComponent<Tolv::UISystem::UIPopupLayer>();
        Tolv::UISystem::UIPopupLayer::OnPopupOpen().Invoke(layer, {id});
    }

    // The flag exists for its initialiser, which gives each test fresh contexts. Being declared
    // first, it runs before the handler is built and before the constructor body creates the gold
    // entity in those contexts.
    bool contextsMade = [] {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        return true;
    }();
    AppTest::RecordingAnalytics analytics;
    AnalyticsHandlerService handler{analytics};
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(AnalyticsHandlerServiceTest, EconomyEventsCarryTheWholeAmountInTheirFixedOrder) {
    // The amount is cut, not rounded: 12.9 is reported as "12". It is the event data argument that
    // makes a change reportable; the third call goes without it and adds no event.
    CurrencyExtensions::AddCurrency(meta(), "gold", 12.9, CurrencyEventData("shop", "gold"));
    CurrencyExtensions::SpendCurrency(meta(), "gold", 5, CurrencyEventData("console_add", "gold"));
    CurrencyExtensions::AddCurrency(meta(), "gold", 3); // drops and rewards are not reported
    ASSERT_EQ(analytics.events.size(), 2U);
    EXPECT_EQ(analytics.events[0].name, "econ_earn");
    EXPECT_EQ(
        Texts(analytics.events[0].data),
        (Pairs{{"currency", "gold"}, {"type", "shop"}, {"item_id", "gold"}, {"amount", "12"}}));
    EXPECT_EQ(analytics.events[1].name, "econ_spend");
    EXPECT_EQ(Texts(analytics.events[1].data).back(),
              (std::pair<std::string, std::string>{"amount", "5"}));
}

TEST_F(AnalyticsHandlerServiceTest, FirstSessionScreenEventsStopAfterTheFirstSession) {
    OpenPopup("shop_popup");
    handler.SendFTUEEvent("Play_clicked");
    ASSERT_EQ(analytics.events.size(), 2U);
    // The type is the popup's id with "_open" added.
    EXPECT_EQ(Texts(analytics.events[0].data), (Pairs{{"type", "shop_popup_open"}}));
    analytics.sessionIndex = 2;
    OpenPopup("shop_popup");
    handler.SendFTUEEvent("Play_clicked");
    EXPECT_EQ(analytics.events.size(), 2U) << "no ftue in session 2";
    handler.OnDestroy();
    // Back in session 1 the event would be sent again, so the silence that follows can only come
    // from the listener being gone.
    analytics.sessionIndex = 1;
    OpenPopup("level_up_popup");
    EXPECT_EQ(analytics.events.size(), 2U) << "no longer listening once destroyed";
}

TEST_F(AnalyticsHandlerServiceTest, TheShopFunnelReadsThePlayerMetrics) {
    // Sent before any player metrics exist: the numbers fall back to 0 and the texts to empty, and
    // all six parameters are still present.
    handler.SendIAPFunnelEvent("shop_open");
    PlayerMetricsData metrics;
    metrics.shopOpenIndex = 3;
    metrics.shopSource = "currency_icon";
    metrics.shopLastSelectedItem = "gold_pack";
    metrics.shopDuration = 2.5F;
    meta().SetPlayerMetrics(metrics);
    handler.SendIAPFunnelEvent("item_click");
    ASSERT_EQ(analytics.events.size(), 2U);
    EXPECT_EQ(Texts(analytics.events[0].data), (Pairs{{"shop_index", "0"},
                                                      {"source", ""},
                                                      {"step", "shop_open"},
                                                      {"item_id", ""},
                                                      {"items_pl", ""},
                                                      {"duration", "0"}}));
    EXPECT_EQ(Texts(analytics.events[1].data), (Pairs{{"shop_index", "3"},
                                                      {"source", "currency_icon"},
                                                      {"step", "item_click"},
                                                      {"item_id", "gold_pack"},
                                                      {"items_pl", ""},
                                                      {"duration", "2.5"}}));
}

TEST_F(AnalyticsHandlerServiceTest, TheGamePayloadFollowsTheMetaState) {
    // Registers functions, not values. Level and gold are changed only afterwards, and the
    // functions still give 7 and 40.5, because they read the state when called.
    handler.SetPayloads();
    ASSERT_EQ(analytics.payload.size(), 4U);
    EXPECT_EQ(analytics.payload[0].first, "order_count");
    EXPECT_EQ(analytics.payload[1].first, "p_level");
    EXPECT_EQ(analytics.payload[3].first, "castle_level");
    meta().SetPlayerLevel(7);
    CurrencyExtensions::AddCurrency(meta(), "gold", 40.5);
    // Checks the position of the held type within the variant, so reordering the types of
    // AnalyticsValue breaks this line.
    EXPECT_EQ(analytics.payload[1].second().index(), 1U) << "the level is a 64-bit integer";
    EXPECT_EQ(ToText(analytics.payload[1].second()), "7");
    // The fixture's 0.0 plus 40.5; the entry at position 2 follows the gold balance.
    EXPECT_EQ(ToText(analytics.payload[2].second()), "40.5");
    EXPECT_EQ(ToText(analytics.payload[3].second()), "0") << "no castle yet";
}

TEST(AnalyticsHandlerRewardTextTest, KeysAreMarkedAndEntriesKeepTheirOrder) {
    // The text has the shape of JSON with %Q% wherever a quote mark would stand, and amounts are
    // bare numbers. Entries are not sorted: gold comes first in one case below and gem in the
    // next, as passed in.
    EXPECT_EQ(AnalyticsHandlerService::SerializeSendableEventJson({}), "{}");
    EXPECT_EQ(AnalyticsHandlerService::SerializeSendableEventJson({{"gold", 100}}),
              "{%Q%gold%Q%:100}");
    EXPECT_EQ(AnalyticsHandlerService::SerializeSendableEventJson({{"gold", 100}, {"gem", 5}}),
              "{%Q%gold%Q%:100,%Q%gem%Q%:5}");
    EXPECT_EQ(AnalyticsHandlerService::SerializeSendableEventJson({{"gem", 5}, {"gold", -1}}),
              "{%Q%gem%Q%:5,%Q%gold%Q%:-1}");
}

} // namespace
