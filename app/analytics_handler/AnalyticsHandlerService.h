#pragma once

#include <cstdint>
#include <string>

#include "app/analytics/IAnalyticsService.h"
#include "engine/core/Subscription.h"
#include "engine/records/OrderedMap.h"
#include "gameplay/services/IAnalyticsHandlerService.h"

namespace DataModel {
class MetaContext;
class GameContext;
} // namespace DataModel

namespace Tolv::UISystem {
class UIPopupLayer;
struct PopupEventArgs;
} // namespace Tolv::UISystem

/// The game's analytics events: their names and parameters, the game's payload values, the shop
/// funnel and the first-session ("ftue") screen events. Every event goes to the application's
/// analytics service.
class AnalyticsHandlerService final : public IAnalyticsHandlerService {
public:
    using EventData = Tolv::Framework::Services::Analytics::AnalyticsEventData;

    /// Takes the shared Meta and Game contexts and listens to popup openings.
    explicit AnalyticsHandlerService(
        Tolv::Framework::Services::Analytics::IAnalyticsService& analytics);

    void OnInit() override {}
    /// Stops listening to popup openings.
    void OnDestroy() override;

    void SetPayloads() override;
    void TrackEvent(const std::string& key, EventData eventData);

    void SendEconEarnEvent(const std::string& currency, const std::string& type,
                           std::int32_t amount, const std::string& itemId) override;
    void SendEconSpendEvent(const std::string& currency, const std::string& type,
                            std::int32_t amount, const std::string& itemId) override;
    void SendLevelUp() override;
    void SendOrderComplete(const std::string& type) override;
    void SendUpgradeUnitEvent(const std::string& unitId, std::int32_t level) override;
    void SendIAPFunnelEvent(const std::string& step);
    /// Sent only in the first session.
    void SendFTUEEvent(const std::string& screen);
    void SendUIClickEvent(const std::string& type);

    /// The entries in the order they were added: "{%Q%gold%Q%:100,%Q%gem%Q%:5}" for
    /// {gold: 100, gem: 5}; "{}" for an empty map.
    static std::string
    SerializeSendableEventJson(const Engine::OrderedMap<std::string, std::int32_t>& rewards);

private:
    void OnPopupOpen(Tolv::UISystem::UIPopupLayer& sender, const Tolv::UISystem::PopupEventArgs& e);
    void SendEconEvent(const char* name, const std::string& currency, const std::string& type,
                       std::int32_t amount, const std::string& itemId);

    Tolv::Framework::Services::Analytics::IAnalyticsService& analyticsService;
    DataModel::MetaContext& metaContext;
    DataModel::GameContext& gameContext;
    Engine::Subscription popupOpenSubscription;
};
