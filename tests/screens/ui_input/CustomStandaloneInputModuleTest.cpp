/*
 * Drives the input module with scripted fingers over one small button and an otherwise empty
 * screen, to pin down when a second finger counts. The fixture builds an event system, the module
 * under test and a canvas with a raycaster; each test plays a script frame by frame. What reached
 * the button is read from the counters, and which fingers the module follows from its pointer
 * data. Input and multi-touch are process-wide, so the fixture sets them before each test and puts
 * them back after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/EventHandlers.h"
#include "screens/ui_input/CustomStandaloneInputModule.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::ScriptedInput;
using Engine::Vector2;

// Counts the presses, releases and clicks it receives.
class PressCounter final : public Engine::Component,
                           public Engine::Ui::IPointerDownHandler,
                           public Engine::Ui::IPointerUpHandler,
                           public Engine::Ui::IPointerClickHandler {
public:
    void OnPointerDown(Engine::Ui::PointerEventData&) override { ++downs; }
    void OnPointerUp(Engine::Ui::PointerEventData&) override { ++ups; }
    void OnPointerClick(Engine::Ui::PointerEventData&) override { ++clicks; }
    int downs = 0;
    int ups = 0;
    int clicks = 0;
};

// A 100 x 50 button in the middle of the 400 x 200 screen; the rest of the screen is the board.
class CustomStandaloneInputModuleTest : public UiTest::UiFixture {
protected:
    // The button covers x 150 to 250 and y 75 to 125, so this point is its centre and both board
    // points lie outside it.
    static constexpr Vector2 BUTTON{200, 100};
    static constexpr Vector2 BOARD{30, 30};
    static constexpr Vector2 BOARD_2{350, 170};

    void SetUp() override {
        UiFixture::SetUp();
        Engine::Application::SetMultiTouchEnabled(true);
        Engine::Input::Instance().Reset();
        Engine::Input::Instance().Connect(driver);
        Engine::Ui::LayoutRebuilder::Clear();
        Engine::Ui::UiComponents::Register();
        Engine::SceneObject* events = Engine::SceneObject::Create("EventSystem");
        events->AddComponent<Engine::Ui::EventSystem>();
        module = &events->AddComponent<CustomStandaloneInputModule>();
        // Each test starts with the rule on; only the first test turns it off, for its second
        // round.
        module->disableMultiTouch = true;
        canvas->GetSceneObject().AddComponent<Engine::Ui::GraphicRaycaster>();
        Engine::Ui::Image& image = MakeImage("Button", {100, 50});
        button = &image.GetSceneObject().AddComponent<PressCounter>();
    }
    void TearDown() override {
        // Playback stops before the base fixture tears down, while the driver is still connected.
        Engine::Input::Instance().StopPlayback();
        UiFixture::TearDown();
        Engine::Input::Instance().Reset();
        Engine::Ui::LayoutRebuilder::Clear();
        Engine::Application::SetMultiTouchEnabled(false);
    }
    // The script must end within the given frames: one whose last event is at frame 3 is played
    // for 5.
    void Play(const ScriptedInput& script, int frames) {
        Engine::Input::Instance().Play(script);
        for (int i = 0; i < frames; ++i) {
            driver.Step(1.0 / 60.0);
        }
    }
    // Walks only the touches Input still holds, so compare the result with TouchCount: equal
    // numbers mean that no finger was dropped by the module.
    int PointersKnown() const {
        int known = 0;
        for (const Engine::Touch& touch : Engine::Input::Instance().Touches()) {
            known += module->GetPointerData(touch.fingerId) != nullptr ? 1 : 0;
        }
        return known;
    }

    CustomStandaloneInputModule* module = nullptr;
    PressCounter* button = nullptr;
};

TEST_F(CustomStandaloneInputModuleTest,
       ASecondFingerOnAPressedButtonPressesItOnlyWhileTheRuleIsOff) {
    for (const bool disable : {true, false}) {
        SCOPED_TRACE(disable ? "rule on" : "rule off");
        module->disableMultiTouch = disable;
        // Both rounds share one button, so the counts start again. The first round lifted both
        // fingers, which leaves no touch for the second.
        button->downs = button->ups = button->clicks = 0;
        Play(ScriptedInput()
                 .FingerDown(0, 1, BUTTON)
                 .FingerDown(1, 2, BUTTON)
                 .FingerUp(3, 1, BUTTON)
                 .FingerUp(3, 2, BUTTON),
             5);
        EXPECT_EQ(button->downs, disable ? 1 : 2);
        EXPECT_EQ(button->clicks, disable ? 1 : 2);
    }
}

TEST_F(CustomStandaloneInputModuleTest, TwoFingersOnTheBoardBothAct) {
    // Neither finger is lifted, so both are still down when the touches are counted after 3
    // frames.
    Play(ScriptedInput().FingerDown(0, 1, BOARD).FingerDown(1, 2, BOARD_2), 3);
    ASSERT_EQ(Engine::Input::Instance().TouchCount(), 2);
    EXPECT_EQ(PointersKnown(), 2);
}

TEST_F(CustomStandaloneInputModuleTest, AButtonPressedBesideABoardFingerIsReleasedWhenLifted) {
    // The board finger comes first, so once the button finger is over the UI only the board
    // finger is followed; the button finger's release must still reach the button.
    Play(ScriptedInput()
             .FingerDown(0, 1, BOARD)
             .FingerDown(1, 2, BUTTON)
             .FingerUpdate(2, 1, BOARD_2)
             .FingerUp(4, 2, BUTTON),
         6);
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 1);
    EXPECT_EQ(button->clicks, 1);
    // The board finger is never lifted: it must survive the button's release and still be
    // followed.
    ASSERT_EQ(Engine::Input::Instance().TouchCount(), 1);
    EXPECT_EQ(PointersKnown(), 1);
}

} // namespace
