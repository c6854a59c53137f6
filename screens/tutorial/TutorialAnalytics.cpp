/*
 * Turns a completed step into one custom analytics event, with the two ids as text values and the
 * index passed on as a number, through the borrowed service.
 */
#include "screens/tutorial/TutorialAnalytics.h"

void TutorialAnalytics::SendTutorialStepEvent(const std::string& flowId, const std::string& stepId,
                                              std::int32_t index) {
    using namespace Tolv::Framework::Services::Analytics;
    analyticsService.TrackCustomEvent(
        Constants::EVENT, AnalyticsEventData{{"tutorial_flow_id", TextValue(flowId)},
                                             {"tutorial_step_id", TextValue(stepId)},
                                             {"tutorial_index", AnalyticsValue(index)}});
}
