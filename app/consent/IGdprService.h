#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Gdpr {

class GdprSettings;

/// The player's data-protection consent: the consent screen shown until it is accepted, the
/// privacy screen, and the delete-my-data action.
class IGdprService : public IService {
public:
    virtual bool GetConsent() const = 0;
    virtual void SetConsent(bool value) = 0;
    /// The settings asset, nullptr when it is missing.
    virtual const GdprSettings* GetSettings() const = 0;
    virtual void ShowConsent() = 0;
    virtual void ShowPrivacy() = 0;
    virtual const std::function<void()>& GetDeleteAction() const = 0;
    /// Raised with the consent state at initialisation and at every change.
    Engine::Event<bool> OnConsent;
};

} // namespace Tolv::Framework::Services::Gdpr
