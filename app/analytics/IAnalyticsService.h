#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/analytics/AnalyticsEventData.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Analytics {

class AnalyticsSettings;

/// The analytics fan-out every event of the game passes through.
class IAnalyticsService : public IService {
public:
    using PayloadProvider = std::function<AnalyticsValue()>;

    /// Completes `eventData` in place with the payload values it lacks, hands it to every
    /// adapter and advances the event index.
    virtual void TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) = 0;
    /// A bare event for the attribution channel only.
    virtual void TrackMMPEvent(const std::string& eventName) = 0;
    /// Registers a value added to every later event; the first registration of a key wins.
    virtual void AddToPayload(const std::string& key, PayloadProvider provider) = 0;
    /// The settings asset, or nullptr when it is missing.
    virtual const AnalyticsSettings* GetSettings() const = 0;
    virtual std::int32_t GetSessionIndex() const = 0;

    /// An event without parameters of its own, or with a map the caller does not keep.
    void TrackCustomEvent(const std::string& eventName) {
        AnalyticsEventData data;
        TrackCustomEvent(eventName, data);
    }
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData&& eventData) {
        TrackCustomEvent(eventName, eventData);
    }
};

} // namespace Tolv::Framework::Services::Analytics
