// The sample screen of the resources ("Prefabs/UI/SampleScreen": a panel with a title, a filled
// bar, two buttons and a scrolling list of 20 rows with icons) on a headless 1080 x 1920 screen.
// Set TOLV_UI_SCREENSHOT to a file path to keep a picture of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

class SampleScreenTest : public RenderTest::HeadlessScreenFixture<1080, 1920> {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        Input::Instance().Reset();
        Input::Instance().Connect(driver);
        LayoutRebuilder::Clear();
        UiComponents::Register();
        SceneObject* eye = SceneObject::Create("Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = &eye->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        SceneObject* events = SceneObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        screen = SceneTemplates::Instantiate("Prefabs/UI/SampleScreen");
        ASSERT_NE(screen, nullptr);
        driver.Step(1.0 / 60.0);
    }
    void TearDown() override {
        Input::Instance().StopPlayback();
        HeadlessScreenFixture::TearDown();
        Input::Instance().Reset();
        LayoutRebuilder::Clear();
    }
    Rect OnScreen(const std::string& path) const {
        return RectLayout::ScreenRect(*screen->Find(path)->GetRectTransform(), nullptr);
    }
    Color32 Pixel(float x, float y) const {
        return PixelBuffer::Unpack(
            renderer.Screen().At(static_cast<int>(x), HEIGHT - 1 - static_cast<int>(y)));
    }

    SceneObject* screen = nullptr;
    Camera* camera = nullptr;
};

TEST_F(SampleScreenTest, ThePanelItsBarButtonsAndListAreLaidOutAndDrawn) {
    // Two buttons side by side share the row; the content holds every row.
    const Rect close = OnScreen("Panel/Buttons/Close");
    const Rect fill = OnScreen("Panel/Buttons/Fill");
    EXPECT_FLOAT_EQ(close.width, 340);
    EXPECT_FLOAT_EQ(fill.x, close.x + close.width + 40);
    EXPECT_FLOAT_EQ(OnScreen("Panel/List/Viewport/Content").height, 20 * 110 + 19 * 10 + 20);

    // The bar is filled 60 % in gold.
    const Rect bar = OnScreen("Panel/Bar/Fill");
    const Color32 gold = Pixel(bar.x + bar.width * 0.1f, bar.Center().y);
    EXPECT_TRUE(gold.r > 200 && gold.g > 150 && gold.b < 100) << RenderTest::Describe(gold);
    const Color32 empty = Pixel(bar.x + bar.width * 0.9f, bar.Center().y);
    EXPECT_LT(empty.r, 150) << RenderTest::Describe(empty);

    // Rows show in the viewport; below it the list's frame, not a row.
    const Rect view = OnScreen("Panel/List/Viewport");
    const Rect row1 = OnScreen("Panel/List/Viewport/Content/Row1");
    EXPECT_FLOAT_EQ(row1.y + row1.height, view.y + view.height - 10);
    const Color32 frame = Pixel(view.Center().x, view.y - 5);
    EXPECT_TRUE(RenderTest::Near(frame, Color32{219, 194, 153, 255}, 3))
        << RenderTest::Describe(frame);

    if (const char* keep = std::getenv("TOLV_UI_SCREENSHOT")) {
        EXPECT_TRUE(renderer.SaveScreenshot(keep));
    }
    Engine::Testing::TempFolder folder("sample-screen");
    EXPECT_TRUE(renderer.SaveScreenshot(folder.Path() / "screen.png"));
}

TEST_F(SampleScreenTest, TheWheelScrollsTheListToItsLastRow) {
    camera->SetEnabled(false); // nothing to look at: the frames go faster undrawn
    const Rect view = OnScreen("Panel/List/Viewport");
    ScriptedInput script;
    script.Pointer(0, view.Center());
    for (int i = 1; i <= 8; ++i) {
        script.Scroll(i, {0, -10});
    }
    Input::Instance().Play(script);
    for (int i = 0; i < 40; ++i) {
        driver.Step(1.0 / 60.0);
    }
    const Rect last = OnScreen("Panel/List/Viewport/Content/Row20");
    EXPECT_NEAR(last.y, view.y + 10, 1.0f) << "the last row rests on the viewport's bottom";
    EXPECT_NEAR(screen->Find("Panel/List")->GetComponent<ScrollRect>()->NormalizedPosition().y, 0,
                1e-3);
}

} // namespace
