#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/rate/IRateService.h"
#include "engine/core/Routine.h"

namespace Tolv::Framework::Services::MainLoop {
class IMainLoopService;
}

namespace Tolv::Framework::Services::Rate {

/// Runs the review flow as a routine of the main loop: request it, and when that succeeds launch
/// it with the review information; the outcome is not reported.
class RateService final : public IRateService {
public:
    explicit RateService(MainLoop::IMainLoopService& mainLoopService);

    void OnInit() override {}
    void OnDestroy() override {}

    void RequestReview() override;
    Engine::Routine RequestReviews();

    /// The review information held while the flow is launched.
    const std::optional<std::string>& PlayReviewInfo() const { return playReviewInfo; }

private:
    MainLoop::IMainLoopService& mainLoopService;
    std::optional<std::string> playReviewInfo;
};

} // namespace Tolv::Framework::Services::Rate
