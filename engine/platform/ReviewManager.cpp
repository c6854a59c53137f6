/*
 * Answers review requests with operations that are already finished when the caller receives them,
 * so polling isDone ends at the first look.
 */
#include "engine/platform/ReviewManager.h"

namespace Engine::Platform {

ReviewManager& ReviewManager::Instance() {
    static ReviewManager manager;
    return manager;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    operation->failed = requestAnswer == ReviewAnswer::Error;
    if (!operation->failed) {
        // Only successful requests take a number: success, error, success gives "review-1", an
        // empty text, then "review-2".
        operation->reviewInfo = "review-" + std::to_string(++requests);
    }
    recorder.Record("request_review_flow", Json{{"failed", operation->failed}});
    return operation;
}

// The information is recorded but not compared with an earlier request, and the operation comes
// back with failed unset.
std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const std::string& reviewInfo) {
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    recorder.Record("launch_review_flow", Json{{"review_info", reviewInfo}});
    return operation;
}

void ReviewManager::Reset() {
    recorder.Clear();
    requestAnswer = ReviewAnswer::Success;
    requests = 0;
}

} // namespace Engine::Platform
