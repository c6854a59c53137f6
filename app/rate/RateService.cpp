/*
 * RequestReview returns at once and leaves the two-step review flow to a main loop routine, which
 * waits across frames for each step to finish.
 */
#include "app/rate/RateService.h"

#include "engine/platform/ReviewManager.h"
#include "framework/main_loop/IMainLoopService.h"

namespace Tolv::Framework::Services::Rate {

using Engine::Platform::ReviewManager;

RateService::RateService(MainLoop::IMainLoopService& mainLoop) : mainLoopService(mainLoop) {
}

void RateService::RequestReview() {
    mainLoopService.AttachCoroutine(RequestReviews());
}

Engine::Routine RateService::RequestReviews() {
    auto request = ReviewManager::Instance().RequestReviewFlow();
    if (!request->isDone) {
        co_await Engine::WaitUntil{[request] { return request->isDone; }};
    }
    // A failed request ends here without a launch, and the caller isn't told.
    if (request->failed) {
        co_return;
    }
    playReviewInfo = request->reviewInfo;
    auto launch = ReviewManager::Instance().LaunchReviewFlow(*playReviewInfo);
    if (!launch->isDone) {
        co_await Engine::WaitUntil{[launch] { return launch->isDone; }};
    }
    // Dropped whether or not the launch succeeded, since PlayReviewInfo should hold a value only
    // during a launch.
    playReviewInfo.reset();
}

} // namespace Tolv::Framework::Services::Rate
