/*
 * Exercises the consent service together with the menu it shows, pressing buttons by their scene
 * path and watching the stored answer, the consent events and the delete action. Settings are
 * written when the fixture is built, but the service runs only after Start, which subscribes to
 * its events before initialising it. The persistence objects belong to the fixture and not to the
 * service, so a test can restart the service and find the earlier answer. The second fixture
 * renders the same screen and checks colours at fixed points.
 */
#include "app/consent/GdprService.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Button.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Engine::Platform::LinkOpener;
using Tolv::Framework::Services::Gdpr::GdprMenu;
using Tolv::Framework::Services::Gdpr::GdprService;

class GdprServiceTest : public AppTest::AppFixture {
protected:
    GdprServiceTest() {
        // One link is a web address and the other is not, so a single start covers both an opened
        // and a refused link.
        WriteSettings("TolvGdprSettings", {{"menu_template", ""},
                                           {"privacy_link", "https://example.com/privacy"},
                                           {"terms_of_service_link", "javascript:alert(1)"}});
    }
    // Subscribing before OnInit lets consents catch an event raised during start-up. A second call
    // builds the new service before the assignment destroys the old one, so tests that restart
    // call OnDestroy first.
    GdprService& Start() {
        service = std::make_unique<GdprService>(core, [this] { ++deletes; });
        subscription = service->OnConsent.Subscribe([this](bool v) { consents.push_back(v); });
        service->OnInit();
        return *service;
    }
    GdprMenu& Menu() { return *service->Menu(); }
    void Press(const std::string& path) {
        // The path must lead to an object that carries a Button, because both lookups are
        // dereferenced directly.
        Menu().GetSceneObject().Find(path)->GetComponent<Engine::Ui::Button>()->Press();
    }

    // Members are destroyed in reverse order, so the subscription goes first, then the service,
    // and the persistence it was built from goes last.
    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    std::unique_ptr<GdprService> service;
    Engine::Subscription subscription;
    std::vector<bool> consents;
    int deletes = 0;
};

TEST_F(GdprServiceTest, AFirstStartShowsConsentUntilAcceptAndTheNextStartDoesNot) {
    Start();
    EXPECT_TRUE(Menu().IsConsentShown());
    // Start-up itself reports the current answer: false here, and true after the restart below,
    // without a button press.
    EXPECT_EQ(consents, std::vector<bool>{false});

    Press("Dim/Consent/Accept");
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_TRUE(core.Get("is_accepted", false));
    EXPECT_EQ(consents, (std::vector<bool>{false, true}));

    service->OnDestroy();
    consents.clear();
    Start();
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_EQ(consents, std::vector<bool>{true});
}

TEST_F(GdprServiceTest, WithoutConsentThePrivacyPanelClosesBackToConsent) {
    Start();
    service->ShowPrivacy();
    EXPECT_TRUE(Menu().IsPrivacyShown());
    Press("Dim/Privacy/Close");
    EXPECT_TRUE(Menu().IsConsentShown()) << "no way past the screen without an answer";

    // With consent stored, the same Close button has to end with nothing shown instead of
    // returning to the consent panel.
    service->SetConsent(true);
    Menu().Hide();
    service->ShowPrivacy();
    Press("Dim/Privacy/Close");
    EXPECT_FALSE(Menu().IsShown());
}

TEST_F(GdprServiceTest, LinksOpenOnlyAsWebAddressesAndDeleteRunsTheAction) {
    Start();
    Press("Dim/Consent/Privacy");
    Press("Dim/Consent/Terms");
    const auto& recorder = LinkOpener::Instance().Recorder();
    // Stops the test if the list is empty, since the next lines index its first element.
    ASSERT_EQ(recorder.Calls("open_url").size(), 1U);
    EXPECT_EQ(recorder.Calls("open_url")[0]["url"], "https://example.com/privacy");
    EXPECT_EQ(recorder.Calls("open_url")[0]["launched"], false) << "tests never start programs";
    EXPECT_EQ(recorder.Calls("refused").size(), 1U);
    Press("Dim/Consent/Delete");
    EXPECT_EQ(deletes, 1);
}

TEST_F(GdprServiceTest, AMissingTemplateOrSettingsAssetFallsBackToTheBuiltInScreen) {
    WriteSettings("TolvGdprSettings", {{"menu_template", "Prefabs/Gdpr/Nowhere"}});
    {
        // The inner scope ends this capture before the next one begins, so the messages of the two
        // starts stay apart.
        Engine::LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains("Prefabs/Gdpr/Nowhere"));
        EXPECT_TRUE(Menu().IsConsentShown());
        service->OnDestroy();
    }
    std::filesystem::remove(resources.Path() / "Settings" / "TolvGdprSettings.json");
    // The file is removed and the settings are forgotten before Start, so this half meets a
    // missing asset and not the bad template name from above.
    ForgetSettings();
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Could not find Tolv Gdpr Settings at Resources/TolvGdprSettings"));
    EXPECT_TRUE(Menu().IsConsentShown());
    Press("Dim/Consent/Accept");
    EXPECT_TRUE(service->GetConsent());
}

} // namespace

namespace {

class GdprScreenTest : public GdprServiceTest {
protected:
    GdprScreenTest() {
        Engine::RenderLayers::Reset();
        Engine::SortingLayers::Reset();
        renderer.Attach(driver);
        // The game's camera behind the screen.
        Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<Engine::Camera>().backgroundColor = {0.3F, 0.5F, 0.3F, 1};
    }
    void SaveScreen(const std::string& name) {
        // Setting the variable keeps the pictures in a chosen folder; otherwise they go to the
        // test's own resources folder. A failed ASSERT leaves only this helper, and the calling
        // test carries on.
        const char* folder = std::getenv("TOLV_SCREENSHOT_DIR");
        const std::filesystem::path file =
            std::filesystem::path(folder != nullptr ? folder : resources.Path().string()) / name;
        ASSERT_TRUE(renderer.SaveScreenshot(file));
    }
    Engine::Color32 Pixel(int x, int y) const {
        return Engine::PixelBuffer::Unpack(renderer.Screen().At(x, y));
    }

    // The pixel positions in the test below assume a picture of 540 by 960.
    Engine::Renderer renderer{Engine::Renderer::Settings{540, 960, false, "test"}};
};

TEST_F(GdprScreenTest, TheBuiltInConsentScreenShowsItsPanelAndButtons) {
    Start();
    Frame();
    SaveScreen("consent.png");
    const Engine::Color32 accept = Pixel(130, 440);
    EXPECT_GT(accept.g, 120) << "the green Accept button sits in the panel's middle";
    EXPECT_LT(accept.r, 100);
    const Engine::Color32 panel = Pixel(75, 400);
    EXPECT_GT(panel.r, 200) << "the white panel";
    // The camera's red of 0.3 is about 77 of 255, so a limit of 60 fails if the background shows
    // through undimmed.
    const Engine::Color32 dim = Pixel(20, 20);
    EXPECT_LT(dim.r, 60) << "the dimmed game behind";

    service->ShowPrivacy();
    Frame();
    SaveScreen("privacy.png");
    const Engine::Color32 close = Pixel(130, 440);
    // Grey has nearly equal channels. The Accept checks above demand green of at least 121 and red
    // of at most 99, a gap of 22 or more, so an Accept button still in this place would fail the
    // tolerance of 20.
    EXPECT_NEAR(close.r, close.g, 20) << "the grey Close button in place of Accept";
    EXPECT_GT(close.r, 90);
}

} // namespace
