/*
 * Connects the switches and buttons of the settings popup to the application's services. Creation
 * writes the version line and subscribes to the switches, each show copies the services' state
 * into the switches, and a change of a switch goes straight back to its service. The popup keeps
 * no copy of the choices, so the services remain the one source. The two link buttons take their
 * addresses from the support settings instead.
 */
#include "screens/popups/SettingsPopup.h"

#include "app/audio/IAudioService.h"
#include "app/consent/IGdprService.h"
#include "app/haptics/IHapticService.h"
#include "app/notifications/INotification.h"
#include "app/registry/AppServices.h"
#include "engine/core/Application.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "framework/settings/CoreSettings.h"
#include "screens/popups/SupportSettings.h"

using Tolv::Framework::Utils::Dbg;

// The four subscriptions are left out on purpose: their callbacks hold the address of the popup
// that made them. A copy makes its own in OnCreated.
SettingsPopup::SettingsPopup(const SettingsPopup& other)
    : UIPopup(other)
    , soundEffectsToggle(other.soundEffectsToggle)
    , musicToggle(other.musicToggle)
    , notificationToggle(other.notificationToggle)
    , hapticToggle(other.hapticToggle)
    , buildInfo(other.buildInfo)
    , hapticContainer(other.hapticContainer)
    , chosen(other.chosen) {
}

std::string SettingsPopup::VersionLine(const std::string& version, const std::string& buildNumber) {
    return "Version: " + version + " BuildNumber: " + buildNumber;
}

// Settles each service by itself: one given through UseServices wins, and the registry fills only
// the gaps. With just an audio service set, the other three still come from the registry. Without
// a registry the gaps stay null, so callers check before use. Nothing is stored, so each call sees
// the current registry.
SettingsPopup::Services SettingsPopup::Resolve() const {
    Services services = chosen;
    if (AppServices::Exists()) {
        if (services.audio == nullptr) {
            services.audio = &AppServices::Audio();
        }
        if (services.haptic == nullptr) {
            services.haptic = &AppServices::Haptic();
        }
        if (services.notification == nullptr) {
            services.notification = &AppServices::Notification();
        }
        if (services.gdpr == nullptr) {
            services.gdpr = &AppServices::Gdpr();
        }
    }
    return services;
}

// Ties one switch to one member function and keeps the subscription in `into`. A switch that is
// not set in the layout is passed over. The callback captures `this`, so the subscription must not
// outlive the popup.
void SettingsPopup::Subscribe(const Engine::Handle<AnimatedToggle>& toggle,
                              void (SettingsPopup::*handler)(bool), Engine::Subscription& into) {
    if (AnimatedToggle* target = toggle.Get()) {
        into = target->OnChange().listeners.Subscribe(
            [this, handler](bool isOn) { (this->*handler)(isOn); });
    }
}

void SettingsPopup::OnCreated() {
    UIPopup::OnCreated();
    // Without core settings there is no build number, and the label keeps the text it has.
    if (Tolv::Framework::Core::CoreSettings* core =
            Tolv::Framework::Core::CoreSettings::Instance()) {
        if (Engine::Ui::Text* label = buildInfo.Get()) {
            label->SetText(VersionLine(Engine::Application::GetInfo().version, core->buildNumber));
        }
    }
    // Each switch has its own subscription field, because storing a second one in the same field
    // would replace the first.
    Subscribe(soundEffectsToggle, &SettingsPopup::OnSoundsEffect, soundEffectsChanged);
    Subscribe(musicToggle, &SettingsPopup::OnMusic, musicChanged);
    Subscribe(notificationToggle, &SettingsPopup::OnNotification, notificationChanged);
    Subscribe(hapticToggle, &SettingsPopup::OnHaptic, hapticChanged);
}

void SettingsPopup::OnDestroyed() {
    // Replaces each subscription with an empty one before the base class cleans up, so that no
    // switch calls into a destroyed popup.
    soundEffectsChanged = Engine::Subscription();
    musicChanged = Engine::Subscription();
    notificationChanged = Engine::Subscription();
    hapticChanged = Engine::Subscription();
    UIPopup::OnDestroyed();
}

// Reads the state at every show, since a service may have been changed elsewhere while the popup
// was closed. A switch is left as it is when it or its service is missing.
void SettingsPopup::OnBeforeAppear() {
    const Services services = Resolve();
    if (AnimatedToggle* toggle = soundEffectsToggle.Get(); toggle && services.audio) {
        toggle->SetValue(services.audio->IsEffectsEnabled());
    }
    if (AnimatedToggle* toggle = musicToggle.Get(); toggle && services.audio) {
        toggle->SetValue(services.audio->IsMusicEnabled());
    }
    if (AnimatedToggle* toggle = notificationToggle.Get(); toggle && services.notification) {
        toggle->SetValue(services.notification->isNotificationsEnable());
    }
    if (AnimatedToggle* toggle = hapticToggle.Get(); toggle && services.haptic) {
        toggle->SetValue(services.haptic->IsHapticEnabled());
    }
    // Hidden at every show, whatever the device supports.
    if (Engine::SceneObject* row = hapticContainer.Get()) {
        row->SetActive(false);
    }
}

void SettingsPopup::OnSoundsEffect(bool isOn) {
    // Resolved at the moment of the change; without an audio service the change goes nowhere. The
    // other handlers follow the same pattern.
    if (auto* audio = Resolve().audio) {
        audio->EnableEffects(isOn);
    }
}

void SettingsPopup::OnMusic(bool isOn) {
    if (auto* audio = Resolve().audio) {
        audio->EnableMusic(isOn);
    }
}

void SettingsPopup::OnNotification(bool isOn) {
    if (auto* notification = Resolve().notification) {
        notification->EnableNotifications(isOn);
    }
}

void SettingsPopup::OnHaptic(bool isOn) {
    if (auto* haptic = Resolve().haptic) {
        haptic->EnableHaptic(isOn);
    }
}

void SettingsPopup::OnPrivacy() {
    if (auto* gdpr = Resolve().gdpr) {
        gdpr->ShowPrivacy();
    }
}

// The shared end of both link buttons. An empty address leaves only a warning in the log, where
// `what` names the missing address; it has no other use.
void SettingsPopup::OpenAddress(const std::string& address, const char* what) {
    if (address.empty()) {
        Dbg::LogWarning(std::string("No ") + what + " address is set (TolvSupportSettings)");
        return;
    }
    Engine::Platform::LinkOpener::Instance().Open(address);
}

void SettingsPopup::OnSupport() {
    const SupportSettings* settings = SupportSettings::Instance();
    // A missing settings object is turned into an empty address, so it ends in the same warning as
    // an unset link.
    OpenAddress(settings != nullptr ? settings->supportLink : std::string(), "support page");
}

void SettingsPopup::OpenDiscord() {
    const SupportSettings* settings = SupportSettings::Instance();
    OpenAddress(settings != nullptr ? settings->chatInviteLink : std::string(), "chat invite");
}

void SettingsPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<SettingsPopup>("SettingsPopup");
    RegisterFrameFields(builder);
    // These names are the keys by which the references are set from data, so a renamed key must
    // change there too.
    builder.Reference("soundEffectsToggle", &SettingsPopup::soundEffectsToggle)
        .Reference("musicToggle", &SettingsPopup::musicToggle)
        .Reference("notificationToggle", &SettingsPopup::notificationToggle)
        .Reference("hapticToggle", &SettingsPopup::hapticToggle)
        .Reference("buildInfo", &SettingsPopup::buildInfo)
        .Reference("hapticContainer", &SettingsPopup::hapticContainer);
    auto& methods = Engine::ComponentMethods::Instance();
    // Only the button methods need a name here; the switch handlers are reached through the
    // subscriptions of OnCreated.
    methods.Register<SettingsPopup>("Close", &SettingsPopup::Close);
    methods.Register<SettingsPopup>("OnPrivacy", &SettingsPopup::OnPrivacy);
    methods.Register<SettingsPopup>("OnSupport", &SettingsPopup::OnSupport);
    methods.Register<SettingsPopup>("OpenDiscord", &SettingsPopup::OpenDiscord);
}
