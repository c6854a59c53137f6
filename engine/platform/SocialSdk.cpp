/*
 * Keeps two switches in memory and records each call made to the SDK, with no work left pending
 * after a call returns.
 */
#include "engine/platform/SocialSdk.h"

namespace Engine::Platform {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Initialize(const std::function<void()>& onInitialized) {
    // The flag and the record come before the callback, so code run by it already sees
    // IsInitialized() as true. An empty function is skipped, since calling one would throw.
    initialized = true;
    recorder.Record("initialize");
    if (onInitialized) {
        onInitialized();
    }
}

void SocialSdk::ActivateApp() {
    recorder.Record("activate_app");
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    advertiserTracking = enabled;
    recorder.Record("set_advertiser_tracking_enabled", Json{{"enabled", enabled}});
}

void SocialSdk::Reset() {
    recorder.Clear();
    initialized = false;
    advertiserTracking = false;
}

} // namespace Engine::Platform
