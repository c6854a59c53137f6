#pragma once

#include "engine/records/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Framework::Services::Gdpr {

class GdprService;

/// The consent and privacy screen: two panels and the handlers its buttons call by name
/// ("OnAcceptButton", "OnCloseButton", "OnTermsButton", "OnPrivacyButton", "OnDeleteButton").
/// While consent is not given the screen cannot be closed unanswered: closing the privacy panel
/// goes back to the consent panel.
class GdprMenu : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> consentTransform;
    Engine::Handle<Engine::SceneObject> privacyTransform;

    /// Shows the menu with the consent panel on and the privacy panel off.
    void Init(GdprService* service);
    void ShowConsent();
    void ShowPrivacy();
    void Hide();

    void OnTermsButton();
    void OnPrivacyButton();
    void OnAcceptButton();
    void OnCloseButton();
    void OnDeleteButton();

    bool IsShown() const;
    bool IsConsentShown() const;
    bool IsPrivacyShown() const;

    /// Registers the component and its button handlers by name (once).
    static void RegisterType();
    /// The screen used when the settings name no template or it does not load.
    static const Engine::Json& BuiltInTemplate();

protected:
    void OnDestroyed() override;

private:
    void SetPanels(bool consent, bool privacy);
    /// Puts the screen on a layer that the last camera drawing to the screen shows, so that it
    /// lies over everything drawn (the game's UI camera once the game is up).
    void DrawOverLastCamera();

    GdprService* gdprService = nullptr;
};

} // namespace Tolv::Framework::Services::Gdpr
