/*
 * Reads the stored consent flag, puts up the consent screen at start-up, and passes changes of
 * consent to storage and to listeners. OnInit loads the flag before it builds the menu, then
 * announces the state through OnConsent, the event SetConsent raises too. The menu is held by a
 * handle, so asking for a panel does nothing while there is no menu.
 */
#include "app/consent/GdprService.h"

#include "app/consent/GdprSettings.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::Gdpr {

using Utils::Dbg;

GdprService::GdprService(Persistence::ICorePersistenceService& persistence,
                         std::function<void()> deleteAction)
    : corePeristence(persistence)
    , action(std::move(deleteAction)) {
    GdprMenu::RegisterType();
    settings = GdprSettings::Instance();
    if (settings == nullptr) {
        Dbg::LogError("Could not find Tolv Gdpr Settings at Resources/TolvGdprSettings");
    }
}

void GdprService::OnInit() {
    Dbg::Log("Initialization of Gdpr Service");
    isAccepted = corePeristence.Get(Constants::PERSISTENCY__IS_ACCEPTED, false);

    Engine::SceneObject* menuObject = nullptr;
    if (settings != nullptr && !settings->menuTemplate.empty()) {
        menuObject = Engine::SceneTemplates::Instantiate(settings->menuTemplate);
    }
    if (menuObject == nullptr || menuObject->GetComponent<GdprMenu>() == nullptr) {
        // Start-up waits on this screen: without a usable template the built-in one stands in.
        if (menuObject != nullptr) {
            // The template loaded but carries no GdprMenu, so its object is removed rather than
            // left in the scene beside the built-in screen.
            Engine::SceneObject::Destroy(menuObject);
        }
        if (settings != nullptr && !settings->menuTemplate.empty()) {
            Dbg::LogWarning("The consent screen template " + settings->menuTemplate +
                            " does not load; the built-in screen is shown");
        }
        menuObject = Engine::SceneTemplates::InstantiateTree(GdprMenu::BuiltInTemplate());
    }
    menuObject->KeepAcrossSceneLoads();
    gdprMenu = menuObject->GetComponent<GdprMenu>();
    // Init turns the consent panel on, so the Hide for a player who has already accepted has to
    // come after it.
    gdprMenu->Init(this);

    if (isAccepted) {
        gdprMenu->Hide();
    } else {
        ShowConsent();
    }
    // Raised for false as well; a listener has to subscribe before OnInit to hear the starting
    // state.
    OnConsent.Invoke(isAccepted);
}

void GdprService::OnDestroy() {
    if (GdprMenu* menu = gdprMenu.Get()) {
        Engine::SceneObject::Destroy(&menu->GetSceneObject());
    }
}

void GdprService::SetConsent(bool value) {
    isAccepted = value;
    // Stored before the event, so a listener that reads the flag back finds the new value.
    corePeristence.Set(Constants::PERSISTENCY__IS_ACCEPTED, isAccepted);
    OnConsent.Invoke(isAccepted);
    Dbg::Log(std::string("Gdpr set consent => ") + (value ? "True" : "False"));
}

void GdprService::ShowConsent() {
    if (GdprMenu* menu = gdprMenu.Get()) {
        menu->ShowConsent();
    }
}

void GdprService::ShowPrivacy() {
    if (GdprMenu* menu = gdprMenu.Get()) {
        menu->ShowPrivacy();
    }
}

void GdprService::OpenLink(const std::string& url) const {
    Engine::Platform::LinkOpener::Instance().Open(url);
}

} // namespace Tolv::Framework::Services::Gdpr
