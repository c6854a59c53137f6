#pragma once

#include <functional>

#include "app/consent/GdprMenu.h"
#include "app/consent/IGdprService.h"
#include "engine/scene/Handle.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::Gdpr {

class GdprSettings;

/// The consent flag (kept in the core map under "is_accepted") and the consent screen: shown at
/// every start until the player accepts, and as the privacy screen on request.
class GdprService final : public IGdprService {
public:
    struct Constants {
        static constexpr const char* PERSISTENCY__IS_ACCEPTED = "is_accepted";
    };

    /// `action` is what the delete button does.
    GdprService(Persistence::ICorePersistenceService& corePersistence,
                std::function<void()> action);

    void OnInit() override;
    /// Takes the screen away.
    void OnDestroy() override;

    bool GetConsent() const override { return isAccepted; }
    void SetConsent(bool value) override;
    void ShowConsent() override;
    void ShowPrivacy() override;
    const std::function<void()>& GetDeleteAction() const override { return action; }

    const GdprSettings* GetSettings() const override { return settings; }
    /// The screen's menu, nullptr before OnInit or once it is gone.
    GdprMenu* Menu() const { return gdprMenu.Get(); }
    /// Opens an address of the settings with the system's link handler.
    void OpenLink(const std::string& url) const;

private:
    bool isAccepted = false;
    Persistence::ICorePersistenceService& corePeristence;
    std::function<void()> action;
    Engine::Handle<GdprMenu> gdprMenu;
    const GdprSettings* settings = nullptr;
};

} // namespace Tolv::Framework::Services::Gdpr
