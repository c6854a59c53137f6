// A new player's first session in the started game, headless on the shipped resources with the
// random sources seeded as `--seed` seeds them, played through the game's own input: the consent
// screen, the tutorial's steps one after another (swipe heroes, collect drops, fill orders, the
// upgrade button and popup, the end), what they leave in the "tutorial" record and the analytics
// stream, and a second start that shows no tutorial. Also the action queue's touch blocking on the
// running game.
//
// With TOLV_SCREENSHOT_DIR=<folder> the first-session test leaves a picture of each step there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/action_queue/ActionQueueService.h"
#include "app/action_queue/Actions.h"
#include "app/game_registry/GameRegistry.h"
#include "data_model/generated/Contexts.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTags.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "framework/persistence/SqliteConnection.h"
#include "framework/random_helpers/RandomUtils.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/modules/HighlightModule.h"
#include "screens/tutorial/TutorialPanel.h"
#include "screens/tutorial/TutorialService.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using StartupTest::StartupFixture;

namespace {

class FirstSessionTest : public StartupFixture {
protected:
    static constexpr int SEED = 7;

    FirstSessionTest() { renderer.Attach(driver); }
    ~FirstSessionTest() override { Reset(); }

    /// A start as the program makes it with `--seed`, played until the Town is active.
    void StartInTown() {
        Engine::Random::InitState(SEED);
        Tolv::Framework::Utils::RandomUtils::ChangeSeed(SEED);
        Launch();
        Frame();
        if (AcceptButton() != nullptr) {
            TapAccept();
        }
        for (int frame = 0; frame < 600 && !IsStarted(); ++frame) {
            Frame();
        }
        ASSERT_TRUE(IsStarted());
        Frames(3);
    }
    /// The program ending and starting again on the same data folder.
    void Restart() {
        Reset();
        driver.GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
        StartupComponents::Register();
        StartInTown();
    }

    static TutorialService& Tutorial() {
        return dynamic_cast<TutorialService&>(*GameplayServices::Tutorial());
    }
    static std::string Step() { return Tutorial().CurrentStepId().value_or("none"); }
    static TutorialPanel& Panel() {
        return *Engine::SceneTags::FindWithTag("TutorialCanvas")->GetComponent<TutorialPanel>();
    }
    /// The texts of the shown step.
    static std::string StepTexts() {
        std::string texts;
        if (const Engine::SceneObject* shown = Panel().CurrentStepObject()) {
            for (const Engine::Ui::Text* text : shown->GetComponentsBelow<Engine::Ui::Text>()) {
                texts += text->text + "|";
            }
        }
        return texts;
    }

    static Engine::Vector2 ScreenPointOf(Engine::Vector3 world) {
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    static Engine::Vector2 CentreOf(const Engine::SceneObject& object) {
        Engine::Ui::Canvas* canvas = object.GetComponentAbove<Engine::Ui::Canvas>();
        const Engine::Rect rect = Engine::Ui::RectLayout::ScreenRect(
            *object.GetRectTransform(), canvas->RootCanvas().EventCamera());
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    /// A finger down and up at a screen point, read in the next two frames.
    void Tap(Engine::Vector2 at) {
        Engine::Input::Instance().Queue(
            Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchDown, 0, at));
        Frame();
        Engine::Input::Instance().Queue(
            Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchUp, 0, at));
        Frame();
    }

    /// Taps an idle hero, a drop lying still and (with `orders`) every order card, then lets a
    /// second pass.
    void PlayOnce(bool orders) {
        GameContext& game = Contexts::sharedInstance().game();
        for (GameEntity* unit : game.GetGroup(GameMatcher::Unit()).GetEntities()) {
            if (!unit->isAttack() && unit->hasPosition()) {
                Tap(ScreenPointOf(unit->position().value));
                break;
            }
        }
        for (GameEntity* drop : game.GetGroup(GameMatcher::CollectibleCurrency()).GetEntities()) {
            if (drop->hasView() && !drop->isDestroyed() && !drop->hasMove() &&
                drop->hasPosition()) {
                Tap(ScreenPointOf(drop->position().value));
                break;
            }
        }
        for (const QuestViewModel* card : OrderCards()) {
            if (orders && card->GetSceneObject().IsActiveInHierarchy()) {
                Tap(CentreOf(card->GetSceneObject()));
            }
        }
        Frames(54);
    }
    static std::vector<QuestViewModel*> OrderCards() {
        std::vector<QuestViewModel*> cards;
        for (Engine::Scene* scene : Engine::SceneManager::Instance().LoadedScenes()) {
            for (Engine::SceneObject* root : scene->RootObjects()) {
                for (QuestViewModel* card : root->GetComponentsBelow<QuestViewModel>()) {
                    cards.push_back(card);
                }
            }
        }
        return cards;
    }
    /// Plays until the tutorial leaves the step (at most `seconds` of play).
    void PlayThrough(const std::string& step, int seconds, bool orders = false) {
        for (int second = 0; second < seconds && Step() == step; ++second) {
            PlayOnce(orders);
        }
        ASSERT_NE(Step(), step) << "the player could not finish " << step;
    }
    /// The first active object of that name below the UI's tutorial canvas, popups or panels.
    static Engine::SceneObject* Shown(const std::string& name, const std::string& under) {
        Engine::SceneObject* root = FindObject(under);
        if (root == nullptr) {
            return nullptr;
        }
        Engine::SceneObject* found = nullptr;
        std::vector<Engine::SceneObject*> open{root};
        while (!open.empty() && found == nullptr) {
            Engine::SceneObject* object = open.front();
            open.erase(open.begin());
            if (object->Name() == name && object->IsActiveInHierarchy()) {
                found = object;
            }
            const auto children = object->Children();
            open.insert(open.end(), children.begin(), children.end());
        }
        return found;
    }

    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            renderer.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    std::optional<Engine::Json> StoredRow(const std::string& key) const {
        Tolv::Framework::Services::Persistence::SqliteConnection db(dataFolder.Path() / "gameDB");
        auto query = db.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        query.Bind(1, key);
        if (!query.Step()) {
            return std::nullopt;
        }
        return Engine::ParseJson(*query.ColumnText(0));
    }
    std::vector<Engine::Json> StepReports() const {
        std::vector<Engine::Json> reports;
        for (const Engine::Json& line : SentEvents()) {
            if (line["name"] == "tutorial_complete") {
                reports.push_back(line["values"]);
            }
        }
        return reports;
    }

    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "first-session"}};
};

TEST_F(FirstSessionTest, ANewPlayerFollowsEveryStepToTheEndAndASecondStartShowsNoTutorial) {
    StartInTown();
    ASSERT_EQ(Step(), "swipe_1");
    EXPECT_NE(StepTexts().find("Swipe across 3 heroes"), std::string::npos) << StepTexts();
    EXPECT_FALSE(FindObject("Highlight")->IsActiveSelf()) << "no overlay: the board is swiped";
    Frames(90); // the splash screen fades
    Shot("1-swipe_1");

    PlayThrough("swipe_1", 30);
    EXPECT_EQ(Step(), "collect_1");
    EXPECT_GE(Engine::PlayerPrefs::Shared().GetInt("collected_Unit"), 3);
    Frames(30);
    Shot("2-collect_1");
    PlayThrough("collect_1", 30);
    EXPECT_EQ(Step(), "order_1");
    Frames(30);
    Shot("3-order_1");

    // Orders until the player can pay the first upgrade (60 gold, 50 to start with).
    PlayThrough("order_1", 240, true);
    ASSERT_EQ(Step(), "upgrade_1");
    Frames(30);
    Shot("4-upgrade_1");
    HighlightModule* highlight = Tolv::UISystem::UIManager::GetModule<HighlightModule>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->ActiveUiHighlightCount(), 1u);
    Engine::SceneObject* upgradeButton = Shown("Upgrade", "Panels");
    ASSERT_NE(upgradeButton, nullptr);
    EXPECT_NE(upgradeButton->GetComponent<Engine::Ui::Canvas>(), nullptr) << "lifted";
    // Only the lifted button takes a touch: a tap on the board sends no hero.
    const std::size_t heroes =
        Contexts::sharedInstance().game().GetGroup(GameMatcher::Unit()).Count();
    for (GameEntity* unit :
         Contexts::sharedInstance().game().GetGroup(GameMatcher::Unit()).GetEntities()) {
        Tap(ScreenPointOf(unit->position().value));
        EXPECT_FALSE(unit->isAttack());
    }
    EXPECT_EQ(Contexts::sharedInstance().game().GetGroup(GameMatcher::Unit()).Count(), heroes);

    Tap(CentreOf(*upgradeButton));
    Frames(30);
    ASSERT_EQ(Step(), "upgrade_2");
    EXPECT_EQ(highlight->ActiveUiHighlightCount(), 0u);
    EXPECT_EQ(upgradeButton->GetComponent<Engine::Ui::Canvas>(), nullptr) << "dropped again";
    Shot("5-upgrade_2");
    Engine::SceneObject* heroUpgrade = Shown("Upgrade", "Popups");
    ASSERT_NE(heroUpgrade, nullptr);
    Tap(CentreOf(*heroUpgrade));
    Frames(30);
    ASSERT_EQ(Step(), "done_1");
    Shot("6-done_1");
    Engine::SceneObject* done = Shown("Done", "Tutorial");
    ASSERT_NE(done, nullptr);
    Tap(CentreOf(*done));
    Frames(2);
    EXPECT_FALSE(Tutorial().IsTutorialActive());
    EXPECT_EQ(Panel().CurrentStepObject(), nullptr);

    const std::vector<std::string> steps{"swipe_1",   "collect_1", "order_1",
                                         "upgrade_1", "upgrade_2", "done_1"};
    const std::optional<Engine::Json> record = StoredRow("tutorial");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ((*record)["data"]["completedSteps"], Engine::Json(steps));
    EXPECT_EQ((*record)["data"]["completedFlows"], Engine::ParseJson(R"(["first_session"])"));
    const std::vector<Engine::Json> reports = StepReports();
    ASSERT_EQ(reports.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(reports[i]["tutorial_flow_id"], "first_session");
        EXPECT_EQ(reports[i]["tutorial_step_id"], steps[i]);
        EXPECT_EQ(reports[i]["tutorial_index"], std::to_string(i));
    }

    const int units = Engine::PlayerPrefs::Shared().GetInt("collected_Unit");
    Restart();
    EXPECT_FALSE(Tutorial().IsTutorialActive());
    EXPECT_EQ(Panel().CurrentStepObject(), nullptr);
    Frames(60);
    EXPECT_EQ(StepReports().size(), steps.size()) << "nothing more reported";
    EXPECT_EQ(Engine::PlayerPrefs::Shared().GetInt("collected_Unit"), units)
        << "no step counts heroes any more, and ending the run counted none";
}

TEST_F(FirstSessionTest, ABlockOnTheGamesActionQueueKeepsASwipeOffTheBoardUntilTheUnblock) {
    StartInTown();
    Frames(120); // the splash screen has faded
    ActionQueueService& service = GameRegistry::ActionQueue();
    ASSERT_NE(service.InputBlocker(), nullptr) << "the UI scene's input blocker";
    ActionQueue& queue = service.DefaultQueue();
    queue.Push(std::make_unique<BlockInputAction>(*service.InputBlocker()));
    GameContext& game = Contexts::sharedInstance().game();
    GameEntity* unit = game.GetGroup(GameMatcher::Unit()).GetEntities().front();
    Tap(ScreenPointOf(unit->position().value));
    Frames(2);
    EXPECT_FALSE(unit->isAttack()) << "the blocker took the touch";

    queue.Push(std::make_unique<UnblockInputAction>(*service.InputBlocker()));
    Tap(ScreenPointOf(unit->position().value));
    Frames(2);
    EXPECT_TRUE(unit->isAttack());
}

} // namespace
