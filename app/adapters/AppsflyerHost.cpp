/*
 * Ties the SDK's listener registration to the life of this component: it is handed over on
 * creation and removed on destruction, and the callbacks in between are written to the SDK's log.
 */
#include "app/adapters/AppsflyerHost.h"

#include "app/analytics/AnalyticsSettings.h"
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"

namespace Tolv::Framework::Services::Analytics {

using Engine::Platform::AttributionSdk;
using Utils::Dbg;

void AppsflyerHost::OnCreated() {
    const AnalyticsSettings* settings = AnalyticsSettings::Instance();
    // Missing settings and an empty key are treated alike: either is logged in red, and start-up
    // still goes on.
    const std::string devKey = settings != nullptr ? settings->appsflyerDevKey : std::string();
    if (devKey.empty()) {
        Dbg::Log("Attribution dev key is missing in the analytics settings", Utils::LogColor::RED);
    } else {
        Dbg::Log("Attribution adapter initialisation started");
    }
    // The listener is passed in before Start, so it is already in place when the SDK begins its
    // work.
    AttributionSdk::Instance().Initialize(devKey, "", this);
    AttributionSdk::Instance().Start();
}

void AppsflyerHost::OnDestroyed() {
    // The SDK was given a plain pointer to this component, which must not be called once the
    // component is gone.
    AttributionSdk::Instance().RemoveListener(this);
}

void AppsflyerHost::onConversionDataSuccess(const std::string& conversionData) {
    AttributionSdk::Instance().Log("onConversionDataSuccess", conversionData);
}

void AppsflyerHost::onConversionDataFail(const std::string& error) {
    AttributionSdk::Instance().Log("onConversionDataFail", error);
}

void AppsflyerHost::onAppOpenAttribution(const std::string& attributionData) {
    AttributionSdk::Instance().Log("onAppOpenAttribution", attributionData);
}

void AppsflyerHost::onAppOpenAttributionFailure(const std::string& error) {
    AttributionSdk::Instance().Log("onAppOpenAttributionFailure", error);
}

} // namespace Tolv::Framework::Services::Analytics
