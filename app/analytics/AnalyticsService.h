#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/analytics/IAnalyticsAdapter.h"
#include "app/analytics/IAnalyticsService.h"
#include "app/analytics/SessionManager.h"

namespace Tolv::Framework::Services::User {
class IUserService;
}
namespace Tolv::Framework::Services::Att {
class IAttService;
}

namespace Tolv::Framework::Services::Analytics {

/// Completes every event with the payload values (build, user, tracking status, event index,
/// session, and what the game and the A/B test add), hands it to the adapters in order and
/// counts it in the persistent event index. Sends "install" on a new install and owns the
/// session manager, which sends "login".
class AnalyticsService final : public IAnalyticsService {
public:
    struct Constants {
        static constexpr const char* EVENT_INDEX = "event_index";
        static constexpr const char* INSTALL_EVENT = "install";
    };

    /// Reads the event index. The service owns its adapters, so they go before the services
    /// they borrow.
    AnalyticsService(Persistence::ICorePersistenceService& corePersistence,
                     User::IUserService& userService, Att::IAttService& attService,
                     MainLoop::IMainLoopService& mainLoopService,
                     std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters);
    ~AnalyticsService() override;

    void OnInit() override;
    void OnDestroy() override;

    using IAnalyticsService::TrackCustomEvent;
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) override;
    void TrackMMPEvent(const std::string& eventName) override;
    void AddToPayload(const std::string& key, PayloadProvider provider) override;
    const AnalyticsSettings* GetSettings() const override { return settings; }
    std::int32_t GetSessionIndex() const override;

    std::int32_t EventIndex() const { return eventIndex; }

private:
    void IncreaseEventIndex();

    const AnalyticsSettings* settings = nullptr;
    std::vector<std::pair<std::string, PayloadProvider>> payloadData;
    std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
    Persistence::ICorePersistenceService& corePersistence;
    User::IUserService& userService;
    Att::IAttService& attService;
    MainLoop::IMainLoopService& mainLoopService;
    std::unique_ptr<SessionManager> sessionManager;
    std::int32_t eventIndex = 1;
};

} // namespace Tolv::Framework::Services::Analytics
