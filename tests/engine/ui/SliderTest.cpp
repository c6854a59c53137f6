/*
 * Drives a slider built from JSON with scripted swipes, taps and key presses, and checks its
 * value, the screen rectangles of its handle and fill, and the change events it raises. SetUp
 * hangs the tree under the canvas and subscribes a recorder; each test then plays input for a few
 * frames and reads the results back. One canvas unit is one screen pixel here, so a position on
 * the track converts directly: value = (x - 100) / 200 * 10.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneTemplates.h"
#include "engine/ui/RectLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

// A slider 200 units long at x 100-300, y 90-110 of the screen; the handle is 20 wide.
const char* SLIDER = R"({
  "name": "Slider", "rectTransform": {"size": {"x": 200, "y": 20}},
  "components": [
    {"type": "Image", "fields": {"color": {"r": 0.2, "g": 0.2, "b": 0.2}}},
    {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 2,
      "fillRect": "Fill", "handleRect": "Handle Area/Handle"}}
  ],
  "children": [
    {"name": "Fill", "rectTransform": {"size": {"x": 0, "y": 0}},
     "components": [{"type": "Image", "fields": {"color": {"r": 1, "g": 0, "b": 0}, "raycastTarget": false}}]},
    {"name": "Handle Area", "rectTransform": {"lowerAnchor": {"x": 0, "y": 0}, "upperAnchor": {"x": 1, "y": 1},
                                              "size": {"x": 0, "y": 0}},
     "children": [
       {"name": "Handle", "rectTransform": {"size": {"x": 20, "y": 0}},
        "components": [{"type": "Image"}]}
     ]}
  ]
})";

class SliderTest : public UiTest::UiInputFixture {
protected:
    // The base SetUp has to run first: it creates the canvas the tree hangs from and registers the
    // UI component types that the JSON names. The recorder subscribes after the tree is built, so
    // the list of changes holds nothing raised while the value 2 was loaded.
    void SetUp() override {
        UiInputFixture::SetUp();
        object = SceneTemplates::InstantiateTree(Json::parse(SLIDER), &canvas->GetSceneObject());
        ASSERT_NE(object, nullptr);
        slider = object->GetComponent<Slider>();
        ASSERT_NE(slider, nullptr);
        subscription =
            slider->onValueChanged.listeners.Subscribe([this](float v) { changes.push_back(v); });
    }
    Rect HandleOnScreen() const {
        return RectLayout::ScreenRect(*object->Find("Handle Area/Handle")->GetRectTransform(),
                                      nullptr);
    }

    SceneObject* object = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
    Subscription subscription;
};

TEST_F(SliderTest, DraggingTheHandleMovesTheValueWithThePointer) {
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    EXPECT_FLOAT_EQ(HandleOnScreen().Center().x, 140) << "placed from data";
    // Grabbed 5 pixels right of its centre, the handle keeps that grip while dragged.
    Play(ScriptedInput().Swipe(0, 0, {145, 100}, {205, 100}, 4), 8);
    // The pointer ends at 205; less the grip of 5 the handle's centre is at 200, and (200 - 100) /
    // 200 * 10 = 5.
    EXPECT_NEAR(slider->Value(), 5, 1e-4);
    EXPECT_NEAR(HandleOnScreen().Center().x, 200, 1e-3);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 5, 1e-4);
    // The fill runs from the start to the value.
    const Rect fill = RectLayout::ScreenRect(*object->Find("Fill")->GetRectTransform(), nullptr);
    EXPECT_NEAR(fill.x, 100, 1e-3);
    EXPECT_NEAR(fill.width, 100, 1e-3);
    // Dragged past the end it stops at the maximum.
    Play(ScriptedInput().Swipe(0, 0, {200, 100}, {390, 100}, 3), 6);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndWholeNumbersRound) {
    slider->wholeNumbers = true;
    Tap({263, 100}); // 8.15 of 10
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    // Exactly one event with the rounded value: neither 8.15 nor a second event for the release
    // may appear.
    EXPECT_EQ(changes, std::vector<float>{8});
    slider->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(slider->Value(), 0) << "clamped to the range";
    EXPECT_EQ(changes.size(), 1u) << "no event without notify";
    slider->interactable = false;
    Tap({263, 100});
    EXPECT_FLOAT_EQ(slider->Value(), 0) << "not interactable";
}

TEST_F(SliderTest, TheArrowKeysStepTheSelectedSlider) {
    slider->Select();
    Play(ScriptedInput().KeyPress(0, KeyCode::RightArrow), 3);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    // Only the direction changes between the two presses, so the same key must now take away the
    // step of 1 it added before: 3 goes back to 2.
    slider->direction = Slider::Direction::RightToLeft;
    Play(ScriptedInput().KeyPress(0, KeyCode::RightArrow), 3);
    EXPECT_FLOAT_EQ(slider->Value(), 2) << "reversed";
}

} // namespace
