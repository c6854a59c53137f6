/*
 * Describes the consent and privacy screens as a JSON tree and drives them once they are built.
 * The tree refers to component types, fields and click handlers by name, and RegisterType makes
 * those names known, so it has to run before the tree is turned into objects. Init then links the
 * menu to its service and opens the consent panel. Clicks arrive at the On...Button methods, which
 * ask the service to act and switch the panels. What is visible depends on the root's active flag
 * together with that of each panel.
 */
#include "app/consent/GdprMenu.h"

#include <mutex>

#include "app/consent/GdprService.h"
#include "app/consent/GdprSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace Tolv::Framework::Services::Gdpr {

namespace {

using Engine::Json;

Json Rect(float x, float y, float width, float height) {
    return Json{{"anchoredPosition", {{"x", x}, {"y", y}}},
                {"size", {{"x", width}, {"y", height}}}};
}

Json Colour(float r, float g, float b, float a = 1) {
    return Json{{"r", r}, {"g", g}, {"b", b}, {"a", a}};
}

Json Label(const char* name, const char* text, Json rect, int fontSize, Json colour,
           const char* style = "Regular") {
    return Json{{"name", name},
                {"rectTransform", std::move(rect)},
                {"components", Json::array({Json{{"type", "Text"},
                                                 {"fields",
                                                  {{"text", text},
                                                   {"fontSize", fontSize},
                                                   {"fontStyle", style},
                                                   {"alignment", "MiddleCenter"},
                                                   {"wordWrapping", true},
                                                   {"color", std::move(colour)}}}}})}};
}

// A button whose click calls a handler of the menu at the root of the tree.
Json MenuButton(const char* name, const char* caption, const char* handler, float y, Json colour) {
    // The handler text must equal a method name registered in RegisterType, since the click is
    // bound by that name and the compiler cannot check it. The caption is 620 by 120, slightly
    // smaller than the button's 640 by 130.
    return Json{{"name", name},
                {"rectTransform", Rect(0, y, 640, 130)},
                {"components",
                 Json::array({Json{{"type", "Image"}, {"fields", {{"color", std::move(colour)}}}},
                              Json{{"type", "Button"},
                                   {"fields",
                                    {{"onClick", Json::array({Json{{"component", "GdprMenu"},
                                                                   {"method", handler}}})},
                                     {"onClickTargets", Json::array({""})}}}}})},
                {"children", Json::array({Label("Label", caption, Rect(0, 0, 620, 120), 48,
                                                Colour(1, 1, 1), "Bold")})}};
}

Json Panel(const char* name, const char* title, const char* body, Json buttons) {
    Json children = Json::array(
        {Label("Title", title, Rect(0, 470, 760, 110), 64, Colour(0.1F, 0.12F, 0.2F), "Bold"),
         Label("Body", body, Rect(0, 300, 740, 230), 38, Colour(0.2F, 0.22F, 0.3F))});
    // The array was passed by value, so its buttons can be moved out. They follow the title and
    // body in the child list.
    for (Json& button : buttons) {
        children.push_back(std::move(button));
    }
    return Json{{"name", name},
                {"rectTransform", Rect(0, 0, 840, 1180)},
                {"components",
                 Json::array({Json{{"type", "Image"}, {"fields", {{"color", Colour(1, 1, 1)}}}}})},
                {"children", std::move(children)}};
}

// Both panels become children of Dim, and the menu's two reference fields hold the paths
// Dim/Consent and Dim/Privacy. Renaming any of these objects means changing the paths too, or the
// references no longer match.
Json MakeBuiltInTemplate() {
    const Json accept = Colour(0.18F, 0.62F, 0.31F);
    const Json link = Colour(0.25F, 0.45F, 0.85F);
    const Json quiet = Colour(0.45F, 0.47F, 0.55F);
    const Json danger = Colour(0.8F, 0.22F, 0.2F);
    // The consent panel offers no way to close it: only Accept lets the game go on.
    Json consent = Panel(
        "Consent", "Your data",
        "We use your data to run the game, count what is played and improve it. Accept to "
        "start playing.",
        Json::array({MenuButton("Accept", "Accept", "OnAcceptButton", 80, accept),
                     MenuButton("Terms", "Terms of service", "OnTermsButton", -90, link),
                     MenuButton("Privacy", "Privacy policy", "OnPrivacyButton", -250, link),
                     MenuButton("Delete", "Delete my data", "OnDeleteButton", -450, danger)}));
    Json privacy = Panel(
        "Privacy", "Privacy",
        "Read how your data is used, or delete it: the game then starts afresh.",
        Json::array({MenuButton("Close", "Close", "OnCloseButton", 80, quiet),
                     MenuButton("Terms", "Terms of service", "OnTermsButton", -90, link),
                     MenuButton("Privacy", "Privacy policy", "OnPrivacyButton", -250, link),
                     MenuButton("Delete", "Delete my data", "OnDeleteButton", -450, danger)}));
    // Only the consent panel starts active, so the two do not overlap before Init has set them.
    privacy["active"] = false;
    return Json{
        {"name", "GdprMenu"},
        {"rectTransform", {{"size", {{"x", 1080}, {"y", 1920}}}}},
        {"components", Json::array({Json{{"type", "Canvas"}, {"fields", {{"sortingOrder", 1000}}}},
                                    Json{{"type", "GraphicRaycaster"}},
                                    Json{{"type", "GdprMenu"},
                                         {"fields",
                                          {{"consentTransform", "Dim/Consent"},
                                           {"privacyTransform", "Dim/Privacy"}}}}})},
        {"children",
         Json::array({Json{
             {"name", "Dim"},
             {"rectTransform",
              {{"lowerAnchor", {{"x", 0}, {"y", 0}}},
               {"upperAnchor", {{"x", 1}, {"y", 1}}},
               {"size", {{"x", 0}, {"y", 0}}}}},
             {"components",
              Json::array({Json{{"type", "Image"},
                                {"fields", {{"color", Colour(0.05F, 0.07F, 0.12F, 0.85F)}}}}})},
             {"children", Json::array({std::move(consent), std::move(privacy)})}}})}};
}

} // namespace

const Engine::Json& GdprMenu::BuiltInTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Callers share this one tree and must copy it to change it.
    static const Json tree = MakeBuiltInTemplate();
    return tree;
}

void GdprMenu::RegisterType() {
    static std::once_flag once;
    // Further calls do nothing, so any code that needs the menu type may call this first. The
    // engine's UI components are registered along with it.
    std::call_once(once, [] {
        Engine::Ui::UiComponents::Register();
        Engine::ComponentRegistry::Instance()
            .Register<GdprMenu>("GdprMenu")
            .Reference("consentTransform", &GdprMenu::consentTransform)
            .Reference("privacyTransform", &GdprMenu::privacyTransform);
        // These strings are the ones the template's buttons carry in their onClick entries; a
        // handler added there needs a line here as well.
        auto& methods = Engine::ComponentMethods::Instance();
        methods.Register<GdprMenu>("OnTermsButton", &GdprMenu::OnTermsButton);
        methods.Register<GdprMenu>("OnPrivacyButton", &GdprMenu::OnPrivacyButton);
        methods.Register<GdprMenu>("OnAcceptButton", &GdprMenu::OnAcceptButton);
        methods.Register<GdprMenu>("OnCloseButton", &GdprMenu::OnCloseButton);
        methods.Register<GdprMenu>("OnDeleteButton", &GdprMenu::OnDeleteButton);
    });
}

// The service is held as a plain pointer and not owned, so it must outlive its use here. The
// consent panel opens whatever consent the service already holds.
void GdprMenu::Init(GdprService* service) {
    gdprService = service;
    ShowConsent();
}

// A reference that does not resolve is skipped. The root is left alone, so callers switch it
// themselves.
void GdprMenu::SetPanels(bool consent, bool privacy) {
    if (auto* panel = consentTransform.Get()) {
        panel->SetActive(consent);
    }
    if (auto* panel = privacyTransform.Get()) {
        panel->SetActive(privacy);
    }
}

// Makes sure the menu is on a layer that the chosen camera draws. Both Show methods call it each
// time, as cameras may have changed since the last showing.
void GdprMenu::DrawOverLastCamera() {
    const Engine::Camera* last = nullptr;
    for (const Engine::Camera* camera : Engine::Camera::AllCameras()) {
        // Cameras that render into a texture do not reach the screen directly, so they are passed
        // over. The last remaining one in the list wins.
        if (camera->targetTexture == nullptr) {
            last = camera;
        }
    }
    if (last == nullptr ||
        Engine::RenderLayers::InMask(last->cullingMask, GetSceneObject().Layer())) {
        return;
    }
    // Takes the lowest layer in the mask and moves the whole tree there. With the menu on layer 5
    // and a mask holding only 8 and 9, everything goes to layer 8. An empty mask leaves the layers
    // as they were.
    for (int layer = 0; layer < Engine::RenderLayers::Constants::COUNT; ++layer) {
        if (Engine::RenderLayers::InMask(last->cullingMask, layer)) {
            Engine::RenderLayers::SetLayerRecursively(GetSceneObject(), layer);
            return;
        }
    }
}

void GdprMenu::ShowConsent() {
    GetSceneObject().SetActive(true);
    DrawOverLastCamera();
    SetPanels(true, false);
}

void GdprMenu::ShowPrivacy() {
    GetSceneObject().SetActive(true);
    DrawOverLastCamera();
    SetPanels(false, true);
}

// Clears the panels as well as the root, so neither panel's own flag is left set while the menu is
// hidden.
void GdprMenu::Hide() {
    SetPanels(false, false);
    GetSceneObject().SetActive(false);
}

bool GdprMenu::IsShown() const {
    return GetSceneObject().IsActiveSelf();
}

bool GdprMenu::IsConsentShown() const {
    const auto* panel = consentTransform.Get();
    // The panel's own flag can be set while the root is inactive, so both are tested. An
    // unresolved panel counts as not shown.
    return IsShown() && panel != nullptr && panel->IsActiveSelf();
}

bool GdprMenu::IsPrivacyShown() const {
    const auto* panel = privacyTransform.Get();
    return IsShown() && panel != nullptr && panel->IsActiveSelf();
}

void GdprMenu::OnTermsButton() {
    // Without a service or its settings there is no link to open, and the click does nothing.
    if (gdprService != nullptr && gdprService->GetSettings() != nullptr) {
        gdprService->OpenLink(gdprService->GetSettings()->termsOfServiceLink);
    }
}

void GdprMenu::OnPrivacyButton() {
    if (gdprService != nullptr && gdprService->GetSettings() != nullptr) {
        gdprService->OpenLink(gdprService->GetSettings()->privacyLink);
    }
}

void GdprMenu::OnAcceptButton() {
    if (gdprService != nullptr) {
        // Consent has to be stored before OnCloseButton runs, because that method reads it back
        // and hides the menu only if it is set. In the other order a first Accept would show the
        // consent panel again.
        gdprService->SetConsent(true);
    }
    OnCloseButton();
}

void GdprMenu::OnCloseButton() {
    // Without consent start-up waits on this screen, so it must stay until Accept is pressed.
    if (gdprService == nullptr || !gdprService->GetConsent()) {
        // This also covers Close on the privacy panel: without consent it switches to the consent
        // panel instead of hiding the menu.
        ShowConsent();
        return;
    }
    Hide();
}

void GdprMenu::OnDeleteButton() {
    // With no action set the click does nothing. The panels are not touched here, so any change of
    // screen has to come from the action.
    if (gdprService != nullptr && gdprService->GetDeleteAction()) {
        gdprService->GetDeleteAction()();
    }
}

void GdprMenu::OnDestroyed() {
    // After this the link and delete handlers return without acting, so a late click does not
    // reach the service through this pointer.
    gdprService = nullptr;
}

} // namespace Tolv::Framework::Services::Gdpr
