#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

// A viewport of 200 x 100 (x 100-300, y 50-150) over a column of ten red rows 40 high whose
// content hangs from the viewport's top: 300 units more than the viewport shows.
const char* LIST = R"({
  "name": "Scroll", "rectTransform": {"size": {"x": 200, "y": 100}},
  "components": [
    {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 1}}},
    {"type": "RectMask2D"},
    {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": false, "movementType": "Clamped",
                                      "inertia": false}}
  ],
  "children": [
    {"name": "Content",
     "rectTransform": {"lowerAnchor": {"x": 0, "y": 1}, "upperAnchor": {"x": 1, "y": 1},
                       "pivot": {"x": 0.5, "y": 1}, "size": {"x": 0, "y": 0}},
     "components": [
       {"type": "VerticalLayoutGroup", "fields": {"childControlWidth": true, "childControlHeight": true,
                                                  "childForceExpandHeight": false}},
       {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}
     ]}
  ]
})";

class ScrollRectTest : public UiTest::UiInputFixture {
protected:
    void SetUp() override {
        UiInputFixture::SetUp();
        root = SceneTemplates::InstantiateTree(Json::parse(LIST), &canvas->GetSceneObject());
        ASSERT_NE(root, nullptr);
        scroll = root->GetComponent<ScrollRect>();
        content = root->Find("Content");
        for (int i = 0; i < 10; ++i) {
            SceneObject* row = MakeElement("Row" + std::to_string(i), {10, 10}, {}, content);
            row->AddComponent<Ui::Image>().color = {1, 0, 0, 1};
            row->AddComponent<LayoutElement>().preferredHeight = 40;
        }
        Step();
    }
    float Position() const { return content->GetRectTransform()->anchoredPosition.y; }
    Color32 Pixel(int x, int y) const {
        return PixelBuffer::Unpack(renderer.Screen().At(x, HEIGHT - 1 - y));
    }
    /// A drag of the list from `fromY` to `toY` at x 200 and its release.
    void Drag(float fromY, float toY, int frames = 8) {
        Play(ScriptedInput().Swipe(0, 0, {200, fromY}, {200, toY}, 4), frames);
    }

    SceneObject* root = nullptr;
    SceneObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentStopsAtBothEnds) {
    EXPECT_FLOAT_EQ(content->GetRectTransform()->GetRect().height, 400);
    Drag(60, 140);
    EXPECT_FLOAT_EQ(Position(), 80) << "dragged up by 80";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - 80.0f / 300.0f, 1e-4);
    Drag(60, 140);
    Drag(60, 140);
    Drag(60, 140);
    EXPECT_FLOAT_EQ(Position(), 300) << "the last row at the viewport's bottom";
    Drag(140, 50);
    Drag(140, 50);
    Drag(140, 50);
    Drag(140, 50);
    EXPECT_FLOAT_EQ(Position(), 0) << "the first row at the top";
    // The wheel scrolls too, and is clamped the same way.
    Play(ScriptedInput().Pointer(0, {200, 100}).Scroll(1, {0, -30}), 3);
    EXPECT_FLOAT_EQ(Position(), 30);
    scroll->vertical = false; // switched off: nothing moves it
    Drag(60, 140);
    EXPECT_FLOAT_EQ(Position(), 30);
}

TEST_F(ScrollRectTest, NothingIsDrawnOrHitOutsideTheViewport) {
    Step();
    // Rows run down to y = -250 but only the viewport shows them.
    EXPECT_EQ(Pixel(200, 100), (Color32{255, 0, 0, 255}));
    for (int y : {10, 45, 160, 195}) {
        EXPECT_EQ(Pixel(200, y), (Color32{0, 0, 0, 255})) << y;
    }
    for (int x : {50, 95, 305}) {
        EXPECT_EQ(Pixel(x, 100), (Color32{0, 0, 0, 255})) << x;
    }
    // A button on a row below the viewport cannot be tapped through the mask.
    SceneObject* hidden = content->Find("Row3"); // y -10 to 30 on the screen
    auto& button = hidden->AddComponent<Button>();
    int clicks = 0;
    auto s = button.onClick.listeners.Subscribe([&] { ++clicks; });
    Tap({200, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(system->IsPointerOverUi({200, 20}));
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndInertiaGlidesOn) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // Pulled down past the top, the content follows less than the pointer, then springs back.
    Input::Instance().Play(ScriptedInput()
                               .FingerDown(0, 0, {200, 140})
                               .FingerUpdate(1, 0, {200, 100})
                               .FingerUpdate(2, 0, {200, 60}));
    Step(4);
    EXPECT_LT(Position(), 0.0f);
    EXPECT_GT(Position(), -80.0f) << "rubber band";
    Play(ScriptedInput().FingerUp(0, 0, {200, 60}), 60);
    EXPECT_NEAR(Position(), 0.0f, 0.5f);

    scroll->inertia = true;
    Drag(60, 120, 1);
    const float released = Position();
    Step(10);
    EXPECT_GT(Position(), released + 1.0f) << "glides after the release";
    Step(600);
    EXPECT_LE(Position(), 300.5f);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0.0f) << "and stops";
}

} // namespace
