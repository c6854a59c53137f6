/*
 * Shows tutorial steps on a small test screen and checks what their components do when a step is
 * entered, left or destroyed. A test writes a template with Template and passes the resulting node
 * to the panel's ShowStep, which creates the step object under the panel and enters its
 * components. Passing null, or another step, leaves the current one. SetUp therefore registers the
 * component types and fills in the modules first, and a listener for every event records what the
 * steps send.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/main_loop/MainLoopService.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/modules/HighlightModule.h"
#include "screens/modules/InputBlockerUIModule.h"
#include "screens/modules/ScreenModules.h"
#include "screens/tutorial/ClickableArea.h"
#include "screens/tutorial/SwipeTutorialStep.h"
#include "screens/tutorial/TutorialEventDispatcher.h"
#include "screens/tutorial/TutorialPanel.h"
#include "screens/tutorial/TutorialStepComponents.h"
#include "screens/tutorial/TutorialSteps.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TempFolder.h"
#include "ui_framework/manager/UIManager.h"

namespace {

// The 400 x 200 screen with the highlight and input-blocker modules, a button with the
// highlighter "button", the tutorial panel, and step templates written to a resource folder of
// the test's own.
class TutorialStepsTest : public UiTest::UiInputFixture {
protected:
    void SetUp() override {
        UiInputFixture::SetUp();
        // Templates name their components by type, so both registrations have to come before the
        // first step is shown.
        ScreenModules::Register();
        TutorialStepComponents::Register();
        TutorialEventDispatcher::Clear();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot(resources.Path());
        // A new set of contexts keeps entities of earlier tests out of this one.
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        Engine::SceneObject::Create("UI")->AddComponent<Tolv::UISystem::UIManager>();

        Engine::SceneObject* button = &MakeImage("Button", {100, 50}, {120, 0}).GetSceneObject();
        // The HighlightUI step finds the button by this id, which must match the one in its JSON.
        button->AddComponent<UIHighlighter>().id = "button";
        Engine::SceneObject& overlay = MakeImage("Highlight", {400, 200}).GetSceneObject();
        highlight = &overlay.AddComponent<HighlightModule>();
        highlight->canvas = &canvas->GetSceneObject();
        highlight->parent = &overlay;
        highlight->dark = MakeElement("Dark", {400, 200}, {}, &overlay);
        highlight->image = overlay.GetComponent<Engine::Ui::Image>();
        // The module is handed over once its fields are set.
        Tolv::UISystem::UIManager::AddModule(*highlight);

        Engine::SceneObject* block = MakeElement("InputBlock", {400, 200});
        blocker = &block->AddComponent<InputBlockerUIModule>();
        blocker->inputBlocker = MakeElement("Blocker", {400, 200}, {}, block);
        Tolv::UISystem::UIManager::AddModule(*blocker);

        panel = &MakeElement("Tutorial", {400, 200})->AddComponent<TutorialPanel>();
        // The action holds a pointer to this fixture; TearDown clears the dispatcher before the
        // fixture goes away.
        TutorialEventDispatcher::AddAnyEventListener(
            TutorialEventDispatcher::EventDispatchAction(this, &TutorialStepsTest::Heard));
    }
    void TearDown() override {
        TutorialEventDispatcher::Clear();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
        // One test sets this to a main loop on its own stack, so the pointer must not reach the
        // next test.
        GameplayServices::SetMainLoop(nullptr);
        UiInputFixture::TearDown();
    }

    // Records the event as "id(button id)". The brackets stay empty for other payloads too, so
    // "NextButtonClicked()" stands for a button event without an id.
    void Heard(const std::string& id, const TutorialEventData* payload) {
        const auto* next = dynamic_cast<const NextButtonClickedTutorialEventData*>(payload);
        heard.push_back(id + "(" + (next != nullptr ? next->id : "") + ")");
    }

    /// Writes a step template: one object carrying the components given as JSON.
    TutorialStepNode& Template(const std::string& id, const std::string& components) {
        const std::string path = "Steps/" + id;
        std::filesystem::create_directories(resources.Path() / "Steps");
        std::ofstream(resources.Path() / (path + ".json"))
            << R"({"name": ")" << id << R"(", "rectTransform": {"size": {"x": 400, "y": 200}},
                   "components": )"
            << components << "}";
        auto node = std::make_unique<TutorialStepNode>();
        node->id = id;
        // The node holds the path without the ".json" ending that the file on disk has.
        node->stepTemplate = path;
        // The nodes are held by pointer, so references returned earlier stay valid when the list
        // grows. The swipe test holds two at once.
        nodes.push_back(std::move(node));
        return *nodes.back();
    }

    void RemoveUnits(int count) {
        DataModel::GameContext& game = DataModel::Contexts::sharedInstance().game();
        for (int i = 0; i < count; ++i) {
            DataModel::GameEntity* unit = game.CreateEntity();
            // Marked as a unit before it is destroyed, because the swipe step counts the removal
            // of units.
            unit->isUnit(true);
            unit->Destroy();
        }
    }

    Engine::Testing::TempDataFolder dataFolder;
    Engine::Testing::TempFolder resources;
    HighlightModule* highlight = nullptr;
    InputBlockerUIModule* blocker = nullptr;
    TutorialPanel* panel = nullptr;
    std::vector<std::unique_ptr<TutorialStepNode>> nodes;
    std::vector<std::string> heard;
};

TEST_F(TutorialStepsTest, AStepThatBlocksAndLiftsIsEnteredInOrderAndUndoneWhenLeft) {
    const TutorialStepNode& step = Template("lift", R"([{"type": "BlockInput"},
        {"type": "HighlightUI", "fields": {"objects": [{"id": "button", "raycast": true}]}}])");
    // The count is now 1, the step raises it to 2, and leaving the step must bring it back to 1
    // rather than to 0.
    blocker->SetInputBlocked(true); // someone else's block
    panel->ShowStep(&step);
    ASSERT_NE(panel->CurrentStepObject(), nullptr);
    ASSERT_EQ(panel->StepObjects().size(), 2u);
    // Step objects follow the order of the components in the template, so the input block comes
    // first.
    EXPECT_NE(dynamic_cast<BlockInput*>(panel->StepObjects()[0]), nullptr);
    EXPECT_EQ(blocker->BlockCount(), 2);
    EXPECT_EQ(highlight->ActiveUiHighlightCount(), 1u);
    EXPECT_EQ(panel->CurrentStepObject()->Parent(), &panel->GetSceneObject());

    panel->ShowStep(nullptr);
    EXPECT_EQ(blocker->BlockCount(), 1) << "only the step's own block is released";
    EXPECT_TRUE(blocker->IsBlocked());
    EXPECT_EQ(highlight->ActiveUiHighlightCount(), 0u);
    EXPECT_EQ(panel->CurrentStepObject(), nullptr);
    EXPECT_EQ(panel->CurrentStep(), nullptr);
}

TEST_F(TutorialStepsTest, ATemplateThatDoesNotLoadIsLoggedAndShowsNothing) {
    TutorialStepNode missing;
    missing.id = "ghost";
    missing.stepTemplate = "Steps/Nowhere";
    Engine::LogCapture log;
    panel->ShowStep(&missing);
    EXPECT_EQ(panel->CurrentStepObject(), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
    // The message has to name the step, not just the path that failed to load.
    EXPECT_NE(log.Messages().front().find("ghost"), std::string::npos);
}

TEST_F(TutorialStepsTest, SwipeCountsAddUpOverStepsOfAKindAndAcrossRestarts) {
    const TutorialStepNode& three =
        Template("three", R"([{"type": "SwipeTutorialStep", "fields": {"requiredCollects": 3}}])");
    const TutorialStepNode& five =
        Template("five", R"([{"type": "SwipeTutorialStep", "fields": {"requiredCollects": 5}}])");
    panel->ShowStep(&three);
    RemoveUnits(2);
    EXPECT_TRUE(heard.empty());
    RemoveUnits(1);
    EXPECT_EQ(heard, std::vector<std::string>{"NextButtonClicked()"});

    // The total carries on from 3 instead of restarting, so this step, which needs 5, completes
    // after two more units: 4 does nothing and 5 sends the event.
    panel->ShowStep(&five);
    RemoveUnits(1);
    EXPECT_EQ(heard.size(), 1u);
    RemoveUnits(1);
    EXPECT_EQ(heard.size(), 2u) << "the second step completes after 2 more units";
    EXPECT_EQ(Engine::PlayerPrefs::Shared().GetInt("collected_Unit"), 5);
    // Units and items have separate counters.
    EXPECT_EQ(Engine::PlayerPrefs::Shared().GetInt("collected_Item"), 0);

    // Left, or destroyed without being left: no longer counting.
    panel->ShowStep(nullptr);
    RemoveUnits(1);
    // The stored total already equals the 5 required here, yet showing the step sends no further
    // event.
    panel->ShowStep(&five);
    // Destroys the object behind the panel's back. A step still listening would raise the stored
    // total to 6.
    Engine::SceneObject::Destroy(panel->CurrentStepObject());
    RemoveUnits(1);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(Engine::PlayerPrefs::Shared().GetInt("collected_Unit"), 5);
}

TEST_F(TutorialStepsTest, AClickableAreaLetsTouchesThroughOnlyInsideItsRectangles) {
    // Placed 100 left of the centre of the 400 x 200 screen, the rectangle spans 70 to 130 on both
    // axes.
    Engine::SceneObject* hole = MakeElement("Hole", {60, 60}, {-100, 0});
    auto& area = MakeImage("Area", {400, 200}).GetSceneObject().AddComponent<ClickableArea>();
    EXPECT_TRUE(area.IsRaycastLocationValid({100, 100}, nullptr)) << "no rectangles: caught";
    area.rectTransforms.emplace_back(hole);
    // The point is inside the rectangle, so the area does not catch the touch and it goes on to
    // what lies beneath. At x = 300 the area catches it.
    EXPECT_FALSE(area.IsRaycastLocationValid({100, 100}, nullptr));
    EXPECT_TRUE(area.IsRaycastLocationValid({300, 100}, nullptr));
}

struct ScreenCase {
    float width;
    float height;
    float scale;
};

class ResizeForWorldTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ResizeForWorldTest, TheScaleKeepsWorldSizedArtOnNarrowScreens) {
    const Engine::Vector3 scale = ResizeForWorld::ScaleFor(GetParam().width, GetParam().height);
    EXPECT_NEAR(scale.x, GetParam().scale, 1e-4);
    EXPECT_NEAR(scale.y, GetParam().scale, 1e-4);
    EXPECT_EQ(scale.z, 0);
}

// The scale grows with height relative to width: 2400 is 1.25 times 1920 at the same width, and
// 0.79 times 1.25 is 0.9875. The wide screen keeps 0.79 instead of shrinking further.
INSTANTIATE_TEST_SUITE_P(Screens, ResizeForWorldTest,
                         testing::Values(ScreenCase{1080, 1920, 0.79f},
                                         ScreenCase{1080, 2400, 0.9875f},
                                         ScreenCase{1920, 1080, 0.79f}));

TEST_F(TutorialStepsTest, ADelayedWorldPositionLandsOnTheThirdFrameAndSkipsAGoneObject) {
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    mainLoop.OnInit();
    // The delayed move counts frames of this loop, so it is set before the step is shown.
    GameplayServices::SetMainLoop(&mainLoop);
    const TutorialStepNode& move = Template("move", R"([{"type": "SetWorldPosition",
                     "fields": {"worldPosition": {"x": 3, "y": 4, "z": 0}, "frameDelay": 3}}])");
    panel->ShowStep(&move);
    Engine::SceneObject* shown = panel->CurrentStepObject();
    ASSERT_NE(shown, nullptr);
    // After two of the three frames the object has not moved yet; the next frame places it.
    Step(2);
    EXPECT_NE(shown->GetTransform().Position().x, 3.0f);
    Step(1);
    EXPECT_FLOAT_EQ(shown->GetTransform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(shown->GetTransform().Position().y, 4.0f);

    panel->ShowStep(&move);
    panel->ShowStep(nullptr); // gone before its frames pass
    // Four frames go past the delay of three, so the pending move comes due after its object is
    // gone. There is nothing to compare: it has to be skipped without touching the object.
    Step(4);
    mainLoop.OnDestroy();
}

} // namespace
