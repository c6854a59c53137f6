/*
 * Checks that RateService launches the review flow after a successful request and not after a
 * failed one. Each request is followed by a frame, in which its answer is handled, and the shared
 * ReviewManager's recorder shows which calls were made.
 */
#include "app/rate/RateService.h"

#include "engine/platform/ReviewManager.h"
#include "framework/main_loop/MainLoopService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Engine::Platform::ReviewAnswer;
using Engine::Platform::ReviewManager;

class RateServiceTest : public AppTest::AppFixture {
protected:
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    Tolv::Framework::Services::Rate::RateService service{mainLoop};
};

TEST_F(RateServiceTest, ASuccessfulRequestLaunchesTheFlowAndAFailedOneDoesNot) {
    service.RequestReview();
    Frame();
    const auto& recorder = ReviewManager::Instance().Recorder();
    ASSERT_EQ(recorder.Calls("launch_review_flow").size(), 1U);
    EXPECT_EQ(recorder.Calls("launch_review_flow")[0]["review_info"], "review-1");
    EXPECT_FALSE(service.PlayReviewInfo().has_value()) << "released once launched";

    ReviewManager::Instance().SetRequestAnswer(ReviewAnswer::Error);
    service.RequestReview();
    Frame();
    // The recorder keeps counting across both halves: two requests in all, but still only the
    // launch from the first.
    EXPECT_EQ(recorder.Calls("request_review_flow").size(), 2U);
    EXPECT_EQ(recorder.Calls("launch_review_flow").size(), 1U);
}

} // namespace
