/*
 * Builds the game's events from the caller's arguments and the player's state in the meta context,
 * then passes them through TrackEvent to the analytics service, which adds the payload.
 * SetPayloads registers the game's share of that payload as callbacks, so levels and amounts are
 * read when an event is sent. Popup openings arrive through a subscription made in the constructor
 * and become first-session screen events.
 */
#include "app/analytics_handler/AnalyticsHandlerService.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "ui_framework/layers/UIPopupLayer.h"

using namespace DataModel;

using Tolv::Framework::Services::Analytics::AnalyticsValue;
using Tolv::Framework::Services::Analytics::TextValue;

AnalyticsHandlerService::AnalyticsHandlerService(
    Tolv::Framework::Services::Analytics::IAnalyticsService& analytics)
    : analyticsService(analytics)
    , metaContext(Contexts::sharedInstance().meta())
    , gameContext(Contexts::sharedInstance().game()) {
    // The callback holds this object, so the subscription is kept as a member and must end before
    // the object goes.
    popupOpenSubscription = Tolv::UISystem::UIPopupLayer::OnPopupOpen().Subscribe(
        [this](Tolv::UISystem::UIPopupLayer& sender, const Tolv::UISystem::PopupEventArgs& e) {
            OnPopupOpen(sender, e);
        });
}

void AnalyticsHandlerService::OnDestroy() {
    // Assigning an empty subscription drops the one held, which ends the listening.
    popupOpenSubscription = Engine::Subscription();
}

void AnalyticsHandlerService::SetPayloads() {
    // Registration already runs each provider once for its log line, and later events may come at
    // any time. Each one therefore checks for a missing component and reports zero instead.
    analyticsService.AddToPayload("order_count", [this] {
        auto* metrics = metaContext.playerMetrics();
        return AnalyticsValue(metrics != nullptr ? metrics->data.completedOrderAmount : 0);
    });
    analyticsService.AddToPayload("p_level", [this] {
        auto* level = metaContext.playerLevel();
        // The explicit 64-bit type selects the std::int64_t alternative of the value; the order
        // count and castle level go in with the type of their own fields.
        return AnalyticsValue(std::int64_t{level != nullptr ? level->currentLevel : 0});
    });
    analyticsService.AddToPayload("gold_amt", [this] {
        MetaEntity* gold =
            ContextsExtensions::GetEntityWithUniqueId(metaContext, Constants::Currency::GOLD);
        // The entity may exist without a currency component, and reading the amount then would be
        // invalid, so both are checked. The fallback is 0.0 to keep the value a floating-point
        // one.
        return AnalyticsValue(gold != nullptr && gold->hasCurrency() ? gold->currency().amount
                                                                     : 0.0);
    });
    analyticsService.AddToPayload("castle_level", [this] {
        auto* castle = metaContext.castleLevel();
        return AnalyticsValue(castle != nullptr ? castle->level : 0);
    });
}

// The map is taken by value because the analytics service adds payload entries to it in place; a
// map the caller keeps is not changed.
void AnalyticsHandlerService::TrackEvent(const std::string& key, EventData eventData) {
    analyticsService.TrackCustomEvent(key, eventData);
}

// Earn and spend events share this body, so they differ in name only and have the same four
// parameters in the same order.
void AnalyticsHandlerService::SendEconEvent(const char* name, const std::string& currency,
                                            const std::string& type, std::int32_t amount,
                                            const std::string& itemId) {
    // Texts go through TextValue, which makes them present values: an empty item id is sent as an
    // empty text, not as an absent one.
    TrackEvent(name, EventData{{"currency", TextValue(currency)},
                               {"type", TextValue(type)},
                               {"item_id", TextValue(itemId)},
                               {"amount", amount}});
}

void AnalyticsHandlerService::SendEconEarnEvent(const std::string& currency,
                                                const std::string& type, std::int32_t amount,
                                                const std::string& itemId) {
    SendEconEvent(Constants::Analytics::ECON_EARN, currency, type, amount, itemId);
}

void AnalyticsHandlerService::SendEconSpendEvent(const std::string& currency,
                                                 const std::string& type, std::int32_t amount,
                                                 const std::string& itemId) {
    SendEconEvent(Constants::Analytics::ECON_SPEND, currency, type, amount, itemId);
}

void AnalyticsHandlerService::SendLevelUp() {
    // With no parameters of its own, the event carries just the payload.
    TrackEvent(Constants::Analytics::LEVEL_UP, {});
}

void AnalyticsHandlerService::SendOrderComplete(const std::string& type) {
    TrackEvent(Constants::Analytics::ORDER_COMPLETE, EventData{{"type", TextValue(type)}});
}

void AnalyticsHandlerService::SendUpgradeUnitEvent(const std::string& unitId, std::int32_t level) {
    TrackEvent(Constants::Analytics::UPGRADE_UNIT,
               EventData{{"unit_id", TextValue(unitId)}, {"unit_level", level}});
}

void AnalyticsHandlerService::SendIAPFunnelEvent(const std::string& step) {
    const auto* metrics = metaContext.playerMetrics();
    // Works on a copy of the metrics. Without a metrics component the default-constructed data is
    // used, so the step is still reported.
    const PlayerMetricsData data = metrics != nullptr ? metrics->data : PlayerMetricsData{};
    TrackEvent(Constants::Analytics::IAP_FUNNEL,
               EventData{{"shop_index", data.shopOpenIndex},
                         {"source", TextValue(data.shopSource)},
                         {"step", TextValue(step)},
                         {"item_id", TextValue(data.shopLastSelectedItem)},
                         {"items_pl", TextValue(data.shopPurchasedPayloads)},
                         {"duration", data.shopDuration}});
}

void AnalyticsHandlerService::SendFTUEEvent(const std::string& screen) {
    // Index 1 is the first session. The index is 0 until the session manager is in place, and
    // events are held back then as well.
    if (analyticsService.GetSessionIndex() != 1) {
        return;
    }
    TrackEvent(Constants::Analytics::FTUE, EventData{{"type", TextValue(screen)}});
}

void AnalyticsHandlerService::SendUIClickEvent(const std::string& type) {
    TrackEvent(Constants::Analytics::UI_CLICK, EventData{{"type", TextValue(type)}});
}

void AnalyticsHandlerService::OnPopupOpen(Tolv::UISystem::UIPopupLayer& /*sender*/,
                                          const Tolv::UISystem::PopupEventArgs& e) {
    // Opening a popup with the id "shop" sends the type "shop_open".
    SendFTUEEvent(e.popupId + "_open");
}

std::string AnalyticsHandlerService::SerializeSendableEventJson(
    const Engine::OrderedMap<std::string, std::int32_t>& rewards) {
    std::string text = "{";
    for (const auto& [key, value] : rewards) {
        // The text starts as "{", one character long, so a longer text means an entry is already
        // written. For {gold: 100, gem: 5} the length is 1 before gold, which gets no comma, and
        // greater before gem, which does.
        if (text.size() > 1) {
            text += ",";
        }
        // Keys are inserted as they are, without escaping.
        text += "%Q%" + key + "%Q%:" + std::to_string(value);
    }
    return text + "}";
}
