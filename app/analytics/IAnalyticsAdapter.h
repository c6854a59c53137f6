#pragma once

#include <string>

#include "app/analytics/AnalyticsEventData.h"

namespace Tolv::Framework::Services::Analytics {

/// One outside analytics back-end as the analytics service feeds it.
class IAnalyticsAdapter {
public:
    virtual ~IAnalyticsAdapter() = default;
    virtual void Initialize() = 0;
    virtual void TrackCustomEvent(const std::string& eventName,
                                  const AnalyticsEventData& eventData) = 0;
    virtual void TrackMMPEvent(const std::string& eventName) = 0;
};

} // namespace Tolv::Framework::Services::Analytics
