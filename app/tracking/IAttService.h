#pragma once

#include "app/tracking/AttStatus.h"
#include "engine/core/Event.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Att {

/// Whether the player lets the game track them across apps.
class IAttService : public IService {
public:
    virtual AttStatus GetAuthorizationTrackingStatus() const = 0;
    /// Raised with the answer once it is known.
    Engine::Event<AttStatus> OnAuthorizationTracked;
};

} // namespace Tolv::Framework::Services::Att
