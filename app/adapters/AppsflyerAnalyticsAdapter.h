#pragma once

#include "app/analytics/IAnalyticsAdapter.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Framework::Services::MainLoop {
class IMainLoopService;
}

namespace Tolv::Framework::Services::Analytics {

/// Forwards every event to the attribution SDK, its values as texts (floats and doubles with
/// two decimals); a text parameter without a value is sent as an empty text.
class AppsflyerAnalyticsAdapter final : public IAnalyticsAdapter {
public:
    explicit AppsflyerAnalyticsAdapter(MainLoop::IMainLoopService& mainLoopService);

    /// Makes the "Appsflyer" object (kept across scene loads) with its host, which starts the SDK.
    void Initialize() override;
    void TrackCustomEvent(const std::string& eventName,
                          const AnalyticsEventData& eventData) override;
    void TrackMMPEvent(const std::string& eventName) override;

private:
    MainLoop::IMainLoopService& mainLoopService;
    Engine::Handle<Engine::SceneObject> hostObject;
};

} // namespace Tolv::Framework::Services::Analytics
