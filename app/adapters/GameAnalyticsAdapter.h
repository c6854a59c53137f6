#pragma once

#include <string>

#include "app/analytics/IAnalyticsAdapter.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::Analytics {

/// Sets the game-analytics SDK up with the app's version (and the A/B variant of an install that
/// entered a test) as its Android build text; events are not forwarded.
class GameAnalyticsAdapter final : public IAnalyticsAdapter {
public:
    explicit GameAnalyticsAdapter(Persistence::ICorePersistenceService& corePersistence);

    void Initialize() override;
    void TrackCustomEvent(const std::string&, const AnalyticsEventData&) override {}
    void TrackMMPEvent(const std::string&) override {}

    static void SetBuildVersion(const std::string& buildVersion);

private:
    Persistence::ICorePersistenceService& corePersistence;
};

} // namespace Tolv::Framework::Services::Analytics
