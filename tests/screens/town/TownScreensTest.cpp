// The town with its screens, end to end: the shipped data, a new player, the game root and the
// UI with the three panels of "PanelBases/Town". An order is completed, collected by a tap on its
// card, and the counters catch up with the paid reward once its coins land. With
// TOLV_SCREENSHOT_DIR set, the test leaves PNGs of the town there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/services/ViewServiceWithPool.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/records/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiComponents.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/game/Game.h"
#include "gameplay/input/InputController.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/components/ScreenComponents.h"
#include "screens/currency_view_model/CurrencyViewModel.h"
#include "screens/flying_objects/GameFlyingObjects.h"
#include "screens/helpers/SpriteLoader.h"
#include "screens/helpers/UIHelper.h"
#include "screens/quests_panel/QuestsPanel.h"
#include "startup/init/Init.h"
#include "tests/gameplay/support/ManualTimeService.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"
#include "tests/gameplay/support/RecordingSceneService.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UIBasePanels.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIBasePanels;
using Tolv::UISystem::UIManager;

namespace {

// Panel sets from their assets; popups are not part of this test.
class PanelSetScreens final : public IGameplayScreens {
public:
    // A set that cannot be loaded is passed over without a message; the test would notice by the
    // missing panel.
    void ShowPanelSet(const std::string& assetPath) override {
        if (const auto panels = UIBasePanels::Load(assetPath)) {
            panels->LoadBasePanels(true);
        }
    }
    void ShowPopup(const std::string& /*popupId*/) override {}
    void HideAllPopups() override {}
};

// Puts the town together from its parts instead of running the startup. The services are members
// of the fixture, and GameplayServices is given their addresses, so TearDown has to reset it
// before the members go.
class TownScreensTest : public ::testing::Test {
protected:
    // Given both to the time service and to the driver, so game time and engine time advance
    // alike.
    static constexpr float FRAME = 1.0f / 60.0f;

    // The order matters: global state is cleared first, then come the component types, the
    // contexts and services, the camera and data, the UI, and last the game, which needs all of
    // them.
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::RenderLayers::Reset();
        Engine::SortingLayers::Reset();
        Engine::Input::Instance().Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        Engine::SceneTemplates::Clear();
        Engine::SpriteAtlas::ClearCache();
        SpriteLoader::SetAtlasSource(nullptr);
        UIBasePanels::Clear();
        renderer.Attach(driver);
        // The component types are registered before the UI template is instantiated, since its
        // components are created from them.
        Engine::RenderComponents::Register();
        Engine::Ui::UiComponents::Register();
        Engine::AnimationPlayer::RegisterType();
        UIManager::RegisterType();
        ScreenComponents::Register();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        // A fixed seed, so random choices such as those of orders repeat from run to run.
        Engine::Random::InitState(7);
        GameplayServices::SetTime(&time);
        GameplayServices::SetScene(&scenes);
        GameplayServices::SetView(&views);
        GameplayServices::SetAnalyticsHandler(&analytics);
        // The main loop's object lives in the scene, so it is made after the scene is reset.
        mainLoop = std::make_unique<Tolv::Framework::Services::MainLoop::MainLoopService>();
        GameplayServices::SetMainLoop(mainLoop.get());
        GameplayServices::SetScreens(&screens);
        GameplayServices::SetFlyingObjects(&flights);
        views.OnInit();

        Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject->AddComponent<Engine::Camera>();
        camera.orthographicSize = 9.0f;
        camera.backgroundColor = {0.55f, 0.78f, 0.93f, 1.0f};
        // All layers but the one of the UI: the mask has every bit set except that one. The UI is
        // left to its own camera, whose picture is laid over this one.
        camera.cullingMask = Engine::RenderLayers::Constants::EVERYTHING &
                             ~(1u << Engine::RenderLayers::Constants::UI);

        LoadShippedData();
        Engine::SceneObject* events = Engine::SceneObject::Create("EventSystem");
        events->AddComponent<Engine::Ui::EventSystem>();
        events->AddComponent<Engine::Ui::StandaloneInputModule>();
        ui = Engine::SceneTemplates::Instantiate("Tests/Screens/TownUI");
        ASSERT_NE(ui, nullptr);
        uiCamera = ui->Find("Camera")->GetComponent<Engine::Camera>();
        // Drawn over the main camera's picture.
        uiCamera->clearFlags = Engine::Camera::ClearFlags::Nothing;
        // Possible just now, because the camera is part of the template instantiated above.
        GameplayServices::SetUICamera(uiCamera);

        // Created last, when the services, the data and the UI it works with are in place.
        Engine::SceneObject* game = Engine::SceneObject::Create(::Game::Constants::OBJECT_NAME);
        game->AddComponent<InputController>();
        game->AddComponent<::Game>();
    }
    // The scene goes first, so its components can still reach the services while they are
    // destroyed. The services are reset last, when nothing in the scene can ask for them.
    void TearDown() override {
        Engine::SceneManager::Instance().Reset();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::Input::Instance().Reset();
        Engine::SceneTemplates::Clear();
        UIBasePanels::Clear();
        Engine::Resources::SetRoot({});
        GameplayServices::Reset();
    }

    // "Data/Index" and a new player (level 1, castle level 1, the first unit kind).
    void LoadShippedData() {
        // Registered before the data is read, because the data refers to these functions.
        Init::RegisterScriptFunctions();
        const auto index = Engine::Resources::LoadText("Data/Index");
        ASSERT_TRUE(index);
        // The index is a JSON array of names, loaded in its order; the name "X" stands for
        // "Data/X".
        for (const Engine::Json& file : Engine::Json::parse(*index)) {
            ConfigManager::LoadJsonFile("Data/" + file.get<std::string>());
        }
        MetaContext& meta = Contexts::sharedInstance().meta();
        // Makes one entity per configured currency, holding its initial amount. This needs the
        // configuration loaded above.
        for (ConfigEntity* entry : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig())) {
            MetaEntity* currency = meta.CreateEntity();
            currency->AddUniqueId(entry->uniqueId().id);
            currency->AddCurrency(entry->currencyConfig().initialAmount);
        }
        meta.SetPlayerLevel(1);
        meta.SetCastleLevel(1)->AddCastleProgression(0);
        // The unit is taken from the first player level, so the list of levels must not be empty.
        const auto& levels = Contexts::sharedInstance().config().playerLevelConfig()->levels;
        MetaEntity* unit = meta.CreateEntity();
        unit->AddUniqueId(levels.front().unitId);
        unit->AddUnitLevel(1);
    }

    // The time service does not advance by itself, so its delta is set before the step in which
    // the game reads it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.deltaTime = FRAME;
            driver.Step(FRAME);
        }
    }
    // The renderer is attached in every run here; the variable decides just whether a picture is
    // written.
    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }
    // Turns the target's position into pixels through the UI camera, so it fits objects of the UI
    // and not those of the town. It hits the transform's position, which need not be the middle of
    // its rect. Press and release get a frame each.
    void Tap(const Engine::SceneObject& target) {
        const Engine::Vector3 screen =
            uiCamera->WorldToScreenPoint(target.GetTransform().Position());
        auto& input = Engine::Input::Instance();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchDown, 0,
                                                {screen.x, screen.y}));
        Frames(1);
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchUp, 0,
                                                {screen.x, screen.y}));
        Frames(1);
    }
    // The real balance, which may be ahead of what the counter shows while coins are flying.
    static double Owned(const std::string& currency) {
        return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), currency);
    }
    // Takes the object's name below the currency panel, such as "Gold". The path has to exist, as
    // nothing is checked on the way.
    CurrencyViewModel& Counter(const std::string& name) {
        return *ui->Find("Canvas/Control/Panels/Default/CurrencyPanel/" + name)
                    ->GetComponent<CurrencyViewModel>();
    }

    // Members are destroyed in reverse order, so the renderer goes before the driver it is
    // attached to.
    Engine::FrameDriver driver;
    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "town"}};
    std::unique_ptr<Tolv::Framework::Services::MainLoop::MainLoopService> mainLoop;
    ManualTimeService time;
    RecordingSceneService scenes;
    ViewServiceWithPool views;
    RecordingAnalyticsHandler analytics;
    PanelSetScreens screens;
    GameFlyingObjects flights;
    // Both pointers lead into the scene, which owns the objects; they are no longer valid once
    // TearDown has reset it.
    Engine::SceneObject* ui = nullptr;
    Engine::Camera* uiCamera = nullptr;
};

// Separates the two moments of a payment: the balance rises with the tap, while the counter waits
// for the coins. The order is filled by granting its requirements directly, so no play is needed
// to complete it.
TEST_F(TownScreensTest, AnOrderCollectedByATapOnItsCardPaysAndTheCountersCatchUpAsCoinsLand) {
    // Half a second for the game to make its orders and for the panel to show their cards.
    Frames(30);
    auto* panel = ui->GetComponentsBelow<QuestsPanel>(true).front();
    ASSERT_TRUE(panel->IsActive());
    ASSERT_EQ(panel->CardCount(), 4u) << "four orders, one card each";
    Screenshot("town");

    // Give the first card's order what it asks for; it completes in the next passes.
    Engine::SceneObject* cards = ui->Find("Canvas/Control/Panels/Default/QuestsPanel/Orders");
    ASSERT_NE(cards, nullptr);
    Engine::SceneObject* card = cards->Children().front();
    QuestViewModel* order = card->GetComponent<QuestViewModel>();
    ASSERT_FALSE(order->Requirements().empty());
    // Each requirement pairs a quest with one currency; the amount comes from that quest's own
    // table, so exactly what is asked for is granted.
    for (const auto& [quest, currency] : order->Requirements()) {
        CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), currency,
                                        quest->currencyQuest().currencies.at(currency));
    }
    Frames(3);
    ASSERT_TRUE(order->IsCompleted());
    Screenshot("completed_order");

    // Read after the requirements were granted, so gold among them is not mistaken for the reward.
    const double goldBefore = Owned("gold");
    Tap(*card->Find("Body"));
    const double goldAfter = Owned("gold");
    ASSERT_GT(goldAfter, goldBefore) << "the tap collected the order";
    auto* module = UIManager::GetModule<FlyingObjectModule>();
    // 24 frames are 0.4 s: late enough for the coins to have set off, early enough for some to be
    // still in the air.
    Frames(24);
    ASSERT_TRUE(module->HasFlyingObject());
    EXPECT_LT(Counter("Gold").ShownAmount(), goldAfter) << "the coins still flying are left out";
    Screenshot("coins_in_flight");

    // Waits for the last coin, at most 600 frames or 10 s, so a coin that never lands fails the
    // next check instead of hanging the test.
    for (int frame = 0; frame < 600 && module->HasFlyingObject(); ++frame) {
        Frames(1);
    }
    EXPECT_FALSE(module->HasFlyingObject());
    EXPECT_EQ(Counter("Gold").ShownAmount(), goldAfter);
    // The text of the counter is checked too, through the same formatter, so no number format is
    // written down here.
    EXPECT_EQ(Counter("Gold").Amount(), UIHelper::FormatNumber(goldAfter));
    EXPECT_EQ(panel->CardCount(), 4u) << "the collected order was replaced";
    // Counts the active objects themselves, beside the panel's own count: a collected card that
    // stayed visible next to its replacement would make five.
    int shown = 0;
    for (const Engine::SceneObject* child : cards->Children()) {
        shown += child->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4) << "the collected card left once its slide-out ran";
    Screenshot("after_collect");
}

} // namespace
