#pragma once

#include <string>

#include "engine/platform/AttributionSdk.h"
#include "engine/scene/Component.h"

namespace Tolv::Framework::Services::Analytics {

/// Starts the attribution SDK with the key of the analytics settings and receives its
/// conversion callbacks, which only go to the SDK's own log.
class AppsflyerHost : public Engine::Component, public Engine::Platform::IConversionListener {
public:
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace Tolv::Framework::Services::Analytics
