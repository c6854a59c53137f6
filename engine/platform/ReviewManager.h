#pragma once
// Stand-in of the store's in-app review flow: a request answers with review information or an
// error, as configured; a launch with that information completes. Both are operations a caller
// waits on; the stand-in completes them at once. Recorded in "platform/review.jsonl".

#include <memory>
#include <string>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

enum class ReviewAnswer { Success, Error };

struct ReviewOperation {
    bool isDone = false;
    bool failed = false;
    std::string reviewInfo;
};

class ReviewManager {
public:
    static ReviewManager& Instance();

    void SetRequestAnswer(ReviewAnswer answer) { requestAnswer = answer; }

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo);

    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    ReviewManager() = default;

    CallRecorder recorder{"review"};
    ReviewAnswer requestAnswer = ReviewAnswer::Success;
    int requests = 0;
};

} // namespace Engine::Platform
