// The settings popup in the started game: opened by the currency bar's "..." button, its
// switches set from the services at each show (without calling their setters) and a tap passing
// the new choice to the service, the haptic row hidden, the version line, and the privacy screen
// (with "Delete my data"), support page and chat invite behind its buttons.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/IAudioService.h"
#include "app/haptics/IHapticService.h"
#include "app/notifications/INotification.h"
#include "app/registry/AppServices.h"
#include "engine/core/Application.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Renderer.h"
#include "framework/settings/CoreSettings.h"
#include "screens/ids/UIViews.h"
#include "screens/popups/SettingsPopup.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIManager;
namespace Services = Tolv::Framework::Services;

namespace {

/// Audio whose switches a test sets, counting the calls of its setters.
class SwitchAudio final : public Services::Audio::IAudioService {
public:
    // The switches are open fields, so a test can change a choice without a setter and without
    // raising setterCalls.
    bool music = true;
    bool effects = true;
    // Shared by EnableMusic and EnableEffects, so a test sees the total and tells the two apart by
    // their fields.
    int setterCalls = 0;
    void OnInit() override {}
    void OnDestroy() override {}
    void RegisterAudios(const std::vector<std::string>&, const AudioGroups*) override {}
    bool PlayMusic(const std::string&, float) override { return true; }
    bool StopMusic() override { return true; }
    bool PauseMusic() override { return true; }
    bool UnPauseMusic() override { return true; }
    bool EnableMusic(bool value) override {
        ++setterCalls;
        music = value;
        return true;
    }
    bool IsMusicEnabled() const override { return music; }
    bool PlayEffect(const std::string&, float, float) override { return true; }
    bool PlayRandomEffectFromGroup(const std::string&, float, float) override { return true; }
    bool PlayEffectFromGroup(const std::string&, int, float, float) override { return true; }
    bool PlayLoopEffect(const std::string&, float, float) override { return true; }
    bool StopLoopEffect(const std::string&, float, float) override { return true; }
    bool EnableEffects(bool value) override {
        ++setterCalls;
        effects = value;
        return true;
    }
    bool IsEffectsEnabled() const override { return effects; }
    std::optional<std::string> GetMusic() const override { return std::nullopt; }
};

// Notifications with the same kind of open switch and setter count. It starts switched off, unlike
// the other two services here, so a test that expects the popup to show it on has to turn it on
// first.
class SwitchNotifications final : public Services::Notification::INotification {
public:
    bool enabled = false;
    int setterCalls = 0;
    void OnInit() override {}
    void OnDestroy() override {}
    void SendNotification(const std::string&, const std::string&, Engine::DateTime,
                          std::optional<int>, bool, const std::string&, const std::string&,
                          const std::string&) override {}
    void CancelAllNotifications() override {}
    void DismissAllNotifications() override {}
    void EnableNotifications(bool value) override {
        ++setterCalls;
        enabled = value;
    }
    bool isNotificationsEnable() const override { return enabled; }
    Engine::Platform::NotificationManager* GetNotificationManager() const override {
        return nullptr;
    }
};

// Haptics that are supported and switched on, so the popup's haptic switch has an "on" to take
// over even though its row stays hidden.
class SwitchHaptics final : public Services::Haptic::IHapticService {
public:
    bool enabled = true;
    int setterCalls = 0;
    void OnInit() override {}
    void OnDestroy() override {}
    void PlayHaptic(Services::Haptic::HapticType) override {}
    void PlayHaptic(float, float) override {}
    void PlayContinuousHaptic(float, float, float) override {}
    void StopContinuousHaptic() override {}
    void EnableHaptic(bool value) override {
        ++setterCalls;
        enabled = value;
    }
    bool IsHapticEnabled() const override { return enabled; }
    bool IsHapticSupported() const override { return true; }
};

class SettingsPopupTest : public StartupTest::StartupFixture {
protected:
    void SetUp() override {
        if (std::getenv("TOLV_SCREENSHOT_DIR") != nullptr) {
            // Attached before the start so that frames are drawn from then on; without the folder
            // variable nothing is drawn and Screenshot does nothing.
            renderer.Attach(driver);
        }
        ASSERT_NO_FATAL_FAILURE(StartAccepted());
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        // The popup exists from the start of the game, before it is first shown, so one pointer
        // serves the whole test and services can be handed to it while it is closed.
        popup = dynamic_cast<SettingsPopup*>(control->popupLayer->Find("settings_popup"));
        ASSERT_NE(popup, nullptr) << "installed with the game's popups";
    }

    bool IsOpen() const { return control->popupLayer->IsActive("settings_popup"); }
    /// A finger down and up at a screen point (pixels from the bottom left), a frame each.
    void TapAt(Engine::Vector2 point) {
        Engine::Input& input = Engine::Input::Instance();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchDown, 1, point));
        Frame();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchUp, 1, point));
        Frame();
    }
    // The middle of the object's graphic on the screen, in the pixels TapAt takes: a rect at x 100
    // with width 40 gives 120. The object needs a graphic of its own, and its popup should have
    // finished opening, or the point may be off by the time of the tap.
    static Engine::Vector2 CentreOf(const Engine::SceneObject& object) {
        const auto* graphic = object.GetComponent<Engine::Ui::Graphic>();
        EXPECT_NE(graphic, nullptr) << object.Name();
        const Engine::Rect rect = graphic->ScreenRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }
    // Where the knob is drawn, as opposed to what IsOn says. The two can differ while the knob
    // slides, so the tests check both.
    static float KnobX(const AnimatedToggle& toggle) {
        return toggle.toggleImage->GetRectTransform()->anchoredPosition.x;
    }

    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "settings"}};
    UIControlModule* control = nullptr;
    SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, TheDotsButtonOpensItAndATapTurnsMusicOffThroughTheAudioService) {
    // The tap below flips the switch, so the test means something only if music is on to begin
    // with.
    ASSERT_TRUE(AppServices::Audio().IsMusicEnabled());
    TapAt({995, 1835}); // the currency bar's "..." button
    Frames(2);
    ASSERT_TRUE(IsOpen());
    Frames(12);
    Screenshot("settings_popup");
    EXPECT_TRUE(popup->musicToggle->IsOn());
    EXPECT_FALSE(popup->hapticContainer->IsActiveInHierarchy()) << "the haptic row never shows";
    const auto* core = Tolv::Framework::Core::CoreSettings::Instance();
    ASSERT_NE(core, nullptr);
    // Built from the running application and the core settings, so this check holds for any
    // version and build number.
    EXPECT_EQ(popup->buildInfo->text, "Version: " + Engine::Application::GetInfo().version +
                                          " BuildNumber: " + core->buildNumber);
    // The same format with fixed values, which pins down the wording and spacing independently of
    // the build.
    EXPECT_EQ(SettingsPopup::VersionLine("1.2.0", "45"), "Version: 1.2.0 BuildNumber: 45");

    // Goes through real input and the real audio service, so it covers the whole way from the
    // finger to the stored choice. The 12 frames before it let the popup settle in place.
    TapAt(CentreOf(popup->musicToggle->GetSceneObject()));
    EXPECT_FALSE(AppServices::Audio().IsMusicEnabled());
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_TRUE(AppServices::Audio().IsEffectsEnabled()) << "the other switches stay";
}

TEST_F(SettingsPopupTest, ItsSwitchesShowTheServicesChoicesAtOnceWithoutSettingThem) {
    SwitchAudio audio;
    audio.music = false; // switched off elsewhere
    SwitchNotifications notifications;
    notifications.enabled = true;
    SwitchHaptics haptics;
    // Handed over before the show, because the switches take their states from the services as the
    // popup opens.
    popup->UseServices({&audio, &haptics, &notifications, nullptr});
    UIViews::Popup::Settings.Show();
    // Putting a switch into its state at a show must not count as a tap. Otherwise opening the
    // popup would write each choice back to its service.
    EXPECT_EQ(audio.setterCalls + notifications.setterCalls + haptics.setterCalls, 0);
    EXPECT_FALSE(popup->musicToggle->IsOn());
    // No frame has run since the show, so a knob that slid into place would not have arrived yet.
    EXPECT_EQ(KnobX(*popup->musicToggle), 5.0f) << "on the off side at once, not sliding";
    EXPECT_TRUE(popup->soundEffectsToggle->IsOn());
    EXPECT_TRUE(popup->notificationToggle->IsOn());
    // The place for "on" is asked of the toggle itself, so the check does not depend on the
    // toggle's size.
    EXPECT_EQ(KnobX(*popup->notificationToggle), popup->notificationToggle->KnobTarget(true));
    EXPECT_TRUE(popup->hapticToggle->IsOn());

    // Clicks the toggles directly and steps no frame, so the services must have the new values by
    // the time the calls return. Both switches were on, so each click turns its own one off.
    popup->notificationToggle->OnClicked();
    popup->soundEffectsToggle->OnClicked();
    EXPECT_FALSE(notifications.enabled);
    EXPECT_FALSE(audio.effects);
    EXPECT_EQ(audio.setterCalls + notifications.setterCalls, 2) << "each tap passed on at once";
}

TEST_F(SettingsPopupTest, PrivacyOpensThePrivacyScreenAndSupportAndChatTheirAddresses) {
    UIViews::Popup::Settings.Show();
    Frames(12);
    // Clears links recorded earlier, so the two counted below come from the two taps that follow.
    Engine::Platform::LinkOpener::Instance().Reset();
    TapAt(CentreOf(*popup->GetSceneObject().Find("Window/Content/Links/SupportButton")));
    TapAt(CentreOf(*popup->GetSceneObject().Find("Window/Content/Links/ChatButton")));
    const auto opened = Engine::Platform::LinkOpener::Instance().Recorder().Calls("open_url");
    // Fatal on a wrong count, since the next lines index both entries. They are in the order of
    // the taps: support first, then chat.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].value("url", ""), "https://example.com/support");
    EXPECT_EQ(opened[1].value("url", ""), "https://example.com/chat");

    // The button sits in the settings popup, but the screen it opens belongs to the separate
    // "GdprMenu" object, which is why the search below starts again from the scene.
    TapAt(CentreOf(*popup->GetSceneObject().Find("Window/Content/PrivacyButton")));
    Frames(2);
    Engine::SceneObject* menu = FindObject("GdprMenu");
    ASSERT_NE(menu, nullptr);
    Engine::SceneObject* privacy = menu->Find("Dim/Privacy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_TRUE(privacy->IsActiveInHierarchy()) << "the privacy screen after the first start";
    Engine::SceneObject* erase = privacy->Find("Delete");
    ASSERT_NE(erase, nullptr);
    EXPECT_TRUE(erase->IsActiveInHierarchy()) << "with its Delete my data";
    Screenshot("settings_privacy");
    // Closed by a real tap at the button's place on the screen, which works only if the privacy
    // screen gets the touch before the settings popup below it.
    TapAt(CentreOf(*privacy->Find("Close")));
    EXPECT_FALSE(privacy->IsActiveInHierarchy()) << "drawn and tapped over the game's screens";
}

} // namespace
