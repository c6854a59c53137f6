/*
 * Turns analytics events into name and text pairs for the attribution SDK, and creates the scene
 * object whose host component starts that SDK.
 */
#include "app/adapters/AppsflyerAnalyticsAdapter.h"

#include "app/adapters/AppsflyerHost.h"
#include "engine/platform/AttributionSdk.h"

namespace Tolv::Framework::Services::Analytics {

using Engine::Platform::AttributionSdk;

AppsflyerAnalyticsAdapter::AppsflyerAnalyticsAdapter(MainLoop::IMainLoopService& mainLoop)
    : mainLoopService(mainLoop) {
}

void AppsflyerAnalyticsAdapter::Initialize() {
    // A repeated call does nothing while the first host object exists, so a second host is not
    // made.
    if (hostObject.Get() != nullptr) {
        return;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create("Appsflyer");
    // The host stops listening to the SDK when it is destroyed, so its object has to survive scene
    // changes.
    object->KeepAcrossSceneLoads();
    object->AddComponent<AppsflyerHost>();
    hostObject = object;
}

void AppsflyerAnalyticsAdapter::TrackCustomEvent(const std::string& eventName,
                                                 const AnalyticsEventData& eventData) {
    AttributionSdk::EventValues values;
    values.reserve(eventData.Size());
    for (const auto& [key, value] : eventData) {
        // A double of 1.5 goes out as "1.50".
        values.emplace_back(key, ToFixedTwoText(value));
    }
    AttributionSdk::Instance().SendEvent(eventName, values);
}

void AppsflyerAnalyticsAdapter::TrackMMPEvent(const std::string& eventName) {
    AttributionSdk::Instance().SendEvent(eventName, {});
}

} // namespace Tolv::Framework::Services::Analytics
