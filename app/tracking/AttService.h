#pragma once

#include "app/tracking/IAttService.h"
#include "engine/core/Routine.h"

namespace Tolv::Framework::Services::MainLoop {
class IMainLoopService;
}

namespace Tolv::Framework::Services::Att {

/// Tracking authorisation. No prompt of the operating system is shown on this platform: the
/// service answers that tracking is authorised, during its own initialisation.
class AttService final : public IAttService {
public:
    explicit AttService(MainLoop::IMainLoopService& mainLoopService);

    void OnInit() override;
    void OnDestroy() override {}

    AttStatus GetAuthorizationTrackingStatus() const override { return AttStatus::AUTHORIZED; }
    /// Does nothing: there is no prompt to ask for here, and OnInit answers by itself.
    void RequestAuthorizationTracking() {}

private:
    Engine::Routine RequestAuthorization();

    MainLoop::IMainLoopService& mainLoopService;
};

} // namespace Tolv::Framework::Services::Att
