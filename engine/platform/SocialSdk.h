#pragma once
// Stand-in of the social-network SDK: initialisation with a completion callback, app activation
// and the advertiser-tracking switch, recorded in "platform/social.jsonl".

#include <functional>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class SocialSdk {
public:
    static SocialSdk& Instance();

    bool IsInitialized() const { return initialized; }
    /// Initialises and calls `onInitialized` at once.
    void Initialize(const std::function<void()>& onInitialized);
    void ActivateApp();
    void SetAdvertiserTrackingEnabled(bool enabled);
    bool AdvertiserTrackingEnabled() const { return advertiserTracking; }

    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    SocialSdk() = default;

    CallRecorder recorder{"social"};
    bool initialized = false;
    bool advertiserTracking = false;
};

} // namespace Engine::Platform
