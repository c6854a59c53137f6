/*
 * Queues start-up steps as they happen and drains the queue from a routine that runs for the life
 * of the component. Record reaches the current component through a static pointer, so callers need
 * no reference to it. Time and frame are taken when a step is queued, so a late send does not
 * alter them.
 */
#include "startup/init/AppLoadFunnelEventController.h"

#include "app/analytics/AnalyticsEventData.h"
#include "app/registry/AppServices.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

AppLoadFunnelEventController::~AppLoadFunnelEventController() {
    // A newer component may have taken the pointer over, and it must not be cleared when an older
    // one goes.
    if (instance == this) {
        instance = nullptr;
    }
}

void AppLoadFunnelEventController::Record(const std::string& step) {
    if (instance != nullptr) {
        instance->AddStep(step);
    }
}

void AppLoadFunnelEventController::AddStep(const std::string& step) {
    loadFunnelEventsData.push_back({step, static_cast<float>(Engine::Time::RealtimeSinceStartup()),
                                    static_cast<std::int32_t>(Engine::Time::FrameCount())});
}

void AppLoadFunnelEventController::OnCreated() {
    instance = this;
    StartRoutine(SendAtFrameEnds());
}

Engine::Routine AppLoadFunnelEventController::SendAtFrameEnds() {
    while (true) {
        co_await Engine::WaitForEndOfFrame{};
        if (!AppServices::IsInitialized() || loadFunnelEventsData.empty()) {
            // Goes back to the wait, so steps stay queued until they can be sent. Three steps
            // recorded before initialisation leave at three successive frame ends, oldest first.
            continue;
        }
        const LoadFunnelData data = std::move(loadFunnelEventsData.front());
        loadFunnelEventsData.pop_front();
        Tolv::Framework::Services::Analytics::AnalyticsEventData eventData;
        eventData.Set("step", data.step);
        eventData.Set("duration", data.duration);
        eventData.Set("frame", data.frame);
        AppServices::Analytics().TrackCustomEvent(Constants::EVENT_NAME, eventData);
    }
}

void AppLoadFunnelEventController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<AppLoadFunnelEventController>(
        "AppLoadFunnelEventController");
}
