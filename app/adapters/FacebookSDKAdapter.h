#pragma once

#include "app/analytics/IAnalyticsAdapter.h"

namespace Tolv::Framework::Services::MainLoop {
class IMainLoopService;
}
namespace Tolv::Framework::Services::Att {
class IAttService;
}

namespace Tolv::Framework::Services::Analytics {

/// Initialises the social-network SDK and activates the app at start and at every return to the
/// foreground, with advertiser tracking as the tracking authorisation allows; events are not
/// forwarded.
class FacebookSDKAdapter final : public IAnalyticsAdapter {
public:
    FacebookSDKAdapter(MainLoop::IMainLoopService& mainLoopService, Att::IAttService& attService);
    ~FacebookSDKAdapter() override;

    void Initialize() override;
    void TrackCustomEvent(const std::string&, const AnalyticsEventData&) override {}
    void TrackMMPEvent(const std::string&) override {}

    void InitializeFacebook();
    void InitializeCallback();
    void OnPause(bool paused);

private:
    MainLoop::IMainLoopService& mainLoopService;
    Att::IAttService& attService;
    bool listening = false;
};

} // namespace Tolv::Framework::Services::Analytics
