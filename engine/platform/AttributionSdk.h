#pragma once
// Stand-in of the mobile attribution SDK: it takes the initialisation, the start and every event
// and records them ("platform/attribution.jsonl"). The developer key is a deployment secret: only
// whether one was given is recorded, never the key.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

/// The receiver of the SDK's conversion callbacks.
class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    using EventValues = std::vector<std::pair<std::string, std::string>>;

    static AttributionSdk& Instance();

    void Initialize(const std::string& devKey, const std::string& appId,
                    IConversionListener* listener);
    void Start();
    void SendEvent(const std::string& eventName, const EventValues& values);
    /// The SDK's own log.
    void Log(const std::string& label, const std::string& text);

    /// Drops the listener when it is the one given (its owner is going).
    void RemoveListener(const IConversionListener* listener);
    /// Hands conversion data to the listener, as the SDK does once it has heard from its server.
    void DeliverConversionData(const std::string& conversionData);

    bool IsStarted() const { return started; }
    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    AttributionSdk() = default;

    CallRecorder recorder{"attribution"};
    IConversionListener* listener = nullptr;
    bool started = false;
};

} // namespace Engine::Platform
