#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Gdpr {

/// The player's data-protection consent: the consent screen shown until it is accepted, the
/// privacy screen, and the delete-my-data action.
class IGdprService : public IService {
public:
    virtual bool IsAccepted() const = 0;
    virtual void SetConsent(bool value) = 0;
    virtual void ShowConsent() = 0;
    virtual void ShowPrivacy() = 0;
    virtual const std::function<void()>& GetDeleteAction() const = 0;
    /// Raised with the consent state at initialisation and at every change.
    Engine::Event<bool> OnConsent;
};

} // namespace Tolv::Framework::Services::Gdpr
