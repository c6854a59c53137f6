/*
 * Checks how a controller plays the transitions of a frame object and its children together and
 * reports once when they have finished. SetUp builds the frame from the text below, with a fade on
 * the object itself and a scale on its child, and then creates the controller, which finds both. A
 * test starts an appear or a disappear and steps the frame driver; values jump to their start
 * inside the call and move only with later frames. While transitions run, the frame's CanvasGroup
 * is not interactable. The two durations differ, so a test can tell the end of one transition from
 * the end of the whole.
 */
#include "ui_framework/transitions/TransitionController.h"

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/UiComponents.h"
#include "ui_framework/transitions/TransitionComponents.h"
#include "ui_framework/transitions/UIFadeTransition.h"
#include "ui_framework/transitions/UIScaleTransition.h"

using namespace DataModel;

namespace {

using namespace Tolv::UISystem;

// A frame object with a fade of 0.25 s on itself and a scale of 0.5 s on a child, both linear.
const char* FRAME = R"({
  "name": "Frame",
  "components": [
    {"type": "CanvasGroup"},
    {"type": "UIFadeTransition", "fields": {
       "appearStart": 0, "appearTarget": 1, "appearData": {"duration": 0.25},
       "disappearStart": 1, "disappearTarget": 0, "disappearData": {"duration": 0.25}}}
  ],
  "children": [
    {"name": "Body", "components": [
      {"type": "UIScaleTransition", "fields": {
         "appearStart": {"x": 0, "y": 0, "z": 0}, "appearTarget": {"x": 1, "y": 1, "z": 1},
         "appearData": {"duration": 0.5},
         "disappearStart": {"x": 2, "y": 2, "z": 2}, "disappearTarget": {"x": 0, "y": 0, "z": 0},
         "disappearData": {"duration": 0.5}}}
    ]}
  ]
})";

class TransitionControllerTest : public ::testing::Test {
protected:
    // A frame time that adds up exactly in floats.
    static constexpr double FRAME_TIME = 0.125;

    void SetUp() override {
        // Removes what an earlier test left in the scene. The types must be registered before the
        // tree is built, since the text names its components by type.
        Engine::SceneManager::Instance().Reset();
        Engine::Ui::UiComponents::Register();
        TransitionComponents::Register();
        frame = Engine::SceneTemplates::InstantiateTree(Engine::Json::parse(FRAME));
        ASSERT_NE(frame, nullptr);
        fade = frame->GetComponent<UIFadeTransition>();
        scale = frame->Find("Body")->GetComponent<UIScaleTransition>();
        group = frame->GetComponent<Engine::Ui::CanvasGroup>();
        controller = std::make_unique<TransitionController>(*frame);
    }
    void TearDown() override {
        // The controller was built on the frame, so it goes before the scene that owns the frame
        // is reset.
        controller.reset();
        Engine::SceneManager::Instance().Reset();
    }

    Engine::FrameDriver driver;
    Engine::SceneObject* frame = nullptr;
    UIFadeTransition* fade = nullptr;
    UIScaleTransition* scale = nullptr;
    Engine::Ui::CanvasGroup* group = nullptr;
    std::unique_ptr<TransitionController> controller;
};

TEST_F(TransitionControllerTest, TheCompletionRunsOnceWhenTheLongestTransitionEnds) {
    ASSERT_EQ(controller->Transitions().size(), 2u);
    int completions = 0;
    controller->AnimateAppear([&] { ++completions; });
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(group->alpha, 0.0f) << "each transition starts from its start value";
    EXPECT_EQ(scale->GetTransform().LocalScale().x, 0.0f);
    // The first frame ends the delay; each later one advances by its unscaled time.
    driver.StepFrames(4, FRAME_TIME);
    // Four frames of 0.125 s, less the first, are 0.375 s: past the fade's 0.25 s but short of the
    // scale's 0.5 s. The fifth frame reaches 0.5 s.
    EXPECT_EQ(group->alpha, 1.0f) << "the fade of 0.25 s is over";
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(group->interactable);
    driver.Step(FRAME_TIME);
    EXPECT_EQ(completions, 1) << "in the frame after the scale's 0.5 s have run";
    EXPECT_EQ(scale->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(group->interactable);
    // Further frames must not report a second time.
    driver.StepFrames(10, FRAME_TIME);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionControllerTest, EasedTransitionsRunOnUnscaledTime) {
    Engine::Time::SetTimeScale(0);
    bool done = false;
    controller->AnimateAppear([&] { done = true; });
    // Six frames less the first give 0.625 s of unscaled time, enough for the 0.5 s scale although
    // scaled time stands still. The scale is restored before the check.
    driver.StepFrames(6, FRAME_TIME);
    Engine::Time::SetTimeScale(1);
    EXPECT_TRUE(done);
}

TEST_F(TransitionControllerTest, ADisappearDuringAnAppearStartsFromTheDisappearStart) {
    bool appeared = false;
    bool disappeared = false;
    controller->AnimateAppear([&] { appeared = true; });
    // The second frame brings the linear scale to 0.125 / 0.5 = 0.25, so the appear is clearly
    // under way when it is interrupted.
    driver.StepFrames(2, FRAME_TIME);
    ASSERT_GT(scale->GetTransform().LocalScale().x, 0.0f);
    controller->AnimateDisappear([&] { disappeared = true; });
    // The disappear starts at 2, a value the appear never reaches on its linear way from 0 to 1,
    // so the jump cannot be mistaken for a continuation.
    EXPECT_EQ(scale->GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    driver.StepFrames(10, FRAME_TIME);
    EXPECT_FALSE(appeared) << "the cancelled appear never reports";
    EXPECT_TRUE(disappeared);
    EXPECT_EQ(scale->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(TransitionControllerTest, DisabledOrInactiveTransitionsCompleteInTheCall) {
    struct Case {
        const char* name;
        bool appear;
        bool active;
        float alpha; // expected right after the call
    };
    const Case cases[] = {
        {"appear switched off: the resting shown value", false, true, 1.0f},
        {"inactive object: the value is not touched", true, false, 0.3f},
    };
    // The cases build controllers of their own over the same frame, so the fixture's one is
    // dropped first.
    controller.reset();
    for (const Case& c : cases) {
        fade->appear = c.appear;
        // 0.3 is neither the start nor the target of the fade, so an untouched value can be told
        // from one that was set.
        group->alpha = 0.3f;
        frame->SetActive(c.active);
        TransitionController only(*frame);
        // The scale takes 0.5 s and would delay the completion; without it the fade alone decides.
        only.UnregisterTransition(*scale);
        bool done = false;
        only.AnimateAppear([&] { done = true; });
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(group->alpha, c.alpha) << c.name;
        EXPECT_TRUE(group->interactable) << c.name;
    }
}

TEST_F(TransitionControllerTest, WithoutTransitionsTheCompletionRunsAtOnce) {
    Engine::SceneObject* empty = Engine::SceneObject::Create("Empty");
    TransitionController none(*empty);
    bool done = false;
    // No frame is stepped here, so done can only be set inside the call.
    none.AnimateDisappear([&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(TransitionControllerTest, ABackEaseOvershootsAndSettlesExactly) {
    controller->UnregisterTransition(*fade);
    scale->appearData.easeType = DataModel::EaseType::BackOut;
    // The completion may be empty when nobody needs to be told.
    controller->AnimateAppear({});
    float highest = 0;
    // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s scale even without the first
    // frame. The largest value is kept because the overshoot is gone by the end.
    for (int i = 0; i < 40; ++i) {
        driver.Step(1.0 / 60.0);
        highest = std::max(highest, scale->GetTransform().LocalScale().x);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_EQ(scale->GetTransform().LocalScale().x, 1.0f);
}

} // namespace
