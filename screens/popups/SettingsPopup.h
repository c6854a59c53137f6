#pragma once
// The settings popup ("settings_popup", behind the currency bar's "..." button): switches for
// sound effects, music, notifications and haptics wired to the platform services, which keep the
// choices; the version line; and buttons to the privacy screen (with its "Delete my data"), the
// support page and the players' chat server.

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "screens/widgets/AnimatedToggle.h"
#include "ui_framework/frames/UIPopup.h"

namespace Tolv::Framework::Services {
namespace Audio {
class IAudioService;
}
namespace Haptic {
class IHapticService;
}
namespace Notification {
class INotification;
}
namespace Gdpr {
class IGdprService;
}
} // namespace Tolv::Framework::Services

class SettingsPopup final : public Tolv::UISystem::UIPopup<> {
public:
    /// The services behind the switches and the privacy button; the application registry's
    /// unless set.
    struct Services {
        Tolv::Framework::Services::Audio::IAudioService* audio = nullptr;
        Tolv::Framework::Services::Haptic::IHapticService* haptic = nullptr;
        Tolv::Framework::Services::Notification::INotification* notification = nullptr;
        Tolv::Framework::Services::Gdpr::IGdprService* gdpr = nullptr;
    };

    Engine::Handle<AnimatedToggle> soundEffectsToggle;
    Engine::Handle<AnimatedToggle> musicToggle;
    Engine::Handle<AnimatedToggle> notificationToggle;
    Engine::Handle<AnimatedToggle> hapticToggle;
    Engine::Handle<Engine::Ui::Text> buildInfo;
    Engine::Handle<Engine::SceneObject> hapticContainer;

    SettingsPopup() = default;
    SettingsPopup(const SettingsPopup& other);

    /// "Version: <version> BuildNumber: <build number>".
    static std::string VersionLine(const std::string& version, const std::string& buildNumber);

    void UseServices(Services services) { chosen = services; }

    void OnSoundsEffect(bool isOn);
    void OnMusic(bool isOn);
    void OnNotification(bool isOn);
    void OnHaptic(bool isOn);
    void OnPrivacy();
    void OnSupport();
    /// Opens the players' chat-server invite.
    void OpenDiscord();

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnBeforeAppear() override;

private:
    Services Resolve() const;
    void Subscribe(const Engine::Handle<AnimatedToggle>& toggle,
                   void (SettingsPopup::*handler)(bool), Engine::Subscription& into);
    static void OpenAddress(const std::string& address, const char* what);

    Services chosen;
    Engine::Subscription soundEffectsChanged;
    Engine::Subscription musicChanged;
    Engine::Subscription notificationChanged;
    Engine::Subscription hapticChanged;
};
