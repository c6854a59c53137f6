#pragma once
// Each completed tutorial step as the analytics event "tutorial_complete" with
// "tutorial_flow_id", "tutorial_step_id" and "tutorial_index", in that order.

#include "app/analytics/IAnalyticsService.h"
#include "screens/tutorial/ITutorialAnalytics.h"

class TutorialAnalytics final : public ITutorialAnalytics {
public:
    class Constants {
    public:
        static constexpr const char* EVENT = "tutorial_complete";
    };

    /// The analytics service is borrowed and must outlive this.
    explicit TutorialAnalytics(Tolv::Framework::Services::Analytics::IAnalyticsService& service)
        : analyticsService(service) {}

    void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId,
                               std::int32_t index) override;

private:
    Tolv::Framework::Services::Analytics::IAnalyticsService& analyticsService;
};
