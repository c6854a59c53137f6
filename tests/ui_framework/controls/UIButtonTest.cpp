/*
 * Tests the button's press animation, its tap sound and its first-session event. One recording
 * object stands in for both the sound player and the event sender, and is installed through
 * UIButtonFeedback's static setters. Tests call the pointer handlers directly, step the frame
 * driver for the animation, and then read the transform's scale and the recorded lists. Sounds and
 * events are checked without stepping after the release, so the handlers must issue them at once.
 */
#include "ui_framework/controls/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "ui_framework/controls/UIButtonFeedback.h"

namespace {

using namespace Tolv::UISystem;

class RecordingFeedback : public IButtonSoundPlayer, public IFtueEventSender {
public:
    bool ready = true;
    int session = 1;
    std::vector<std::string> sounds;
    std::vector<std::string> events;

    bool IsReady() const override { return ready; }
    void PlayStandartEffect(const std::string& path, float, float) override {
        sounds.push_back(path);
    }
    int GetSessionIndex() const override { return session; }
    void SendFTUEEvent(const std::string& name) override { events.push_back(name); }
};

class UIButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        UIButtonFeedback::SetSound(&feedback);
        UIButtonFeedback::SetFtue(&feedback);
    }
    void TearDown() override {
        // The setters hold pointers to this fixture's member, so they are cleared before the
        // fixture is destroyed. Otherwise a later test's button could call into a dead object.
        UIButtonFeedback::SetSound(nullptr);
        UIButtonFeedback::SetFtue(nullptr);
        Engine::SceneManager::Instance().Reset();
    }

    UIButton& MakeButton(const std::string& name, const std::string& method = {}) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        auto& standard = object->AddComponent<Engine::Ui::Button>();
        if (!method.empty()) {
            // The listener has no target. The method name is what the event test needs, since the
            // event may be named after it.
            standard.onClick.persistentCalls.push_back({nullptr, "Screen", method, {}});
        }
        return object->AddComponent<UIButton>();
    }
    static Engine::Vector3 Scale(const UIButton& button) {
        return button.GetSceneObject().GetTransform().LocalScale();
    }

    Engine::FrameDriver driver;
    RecordingFeedback feedback;
    Engine::Ui::PointerEventData pointer;
};

TEST_F(UIButtonTest, PressSqueezesAndReleaseSpringsBackPastOne) {
    UIButton& button = MakeButton("Play");
    button.OnPointerDown(pointer);
    // Four steps make 0.08 s, past the 0.05 s press. The squeeze applies to x and y, and z stays
    // 1.
    driver.StepFrames(4, 0.02);
    EXPECT_EQ(Scale(button), (Engine::Vector3{0.9f, 0.9f, 1.0f})) << "pressed after 0.05 s";
    EXPECT_FALSE(button.IsAnimating());

    button.OnPointerUp(pointer);
    float highest = 0;
    for (int i = 0; i < 39; ++i) {
        driver.Step(0.02);
        highest = std::max(highest, Scale(button).x);
        EXPECT_EQ(Scale(button).z, 1.0f);
    }
    EXPECT_GT(highest, 1.0f) << "the elastic spring passes 1";
    EXPECT_TRUE(button.IsAnimating()) << "0.78 s into the 0.8 s release";
    // These two steps bring the release to 0.82 s, past its 0.8 s, so the scale must have settled
    // on exactly 1.
    driver.StepFrames(2, 0.02);
    EXPECT_EQ(Scale(button), (Engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(button.IsAnimating());
    EXPECT_EQ(feedback.sounds, (std::vector<std::string>{"Sounds/UI/UI-Tap"}));
}

TEST_F(UIButtonTest, TheFirstSessionEventIsNamedAfterTheFirstListenerOrTheObject) {
    struct Case {
        const char* object;
        const char* method;
        int session;
        std::vector<std::string> expected;
    };
    // A method called "select" does not name the event, so the object's name is used, as it is
    // without a listener. In session 2 no event is sent at all.
    const Case cases[] = {
        {"ShopButton", "OpenShop", 1, {"OpenShop_clicked"}},
        {"CloseButton", "select", 1, {"CloseButton_clicked"}},
        {"Plain", "", 1, {"Plain_clicked"}},
        {"Later", "OpenShop", 2, {}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases, so the last case would otherwise still hold the
        // event of the one before.
        feedback.events.clear();
        feedback.session = c.session;
        UIButton& button = MakeButton(c.object, c.method);
        button.OnPointerDown(pointer);
        button.OnPointerUp(pointer);
        EXPECT_EQ(feedback.events, c.expected) << c.object;
    }
}

TEST_F(UIButtonTest, AReleaseWithoutPressOrBeforeTheGameIsUpMakesNoSound) {
    UIButton& button = MakeButton("Play");
    button.OnPointerUp(pointer);
    EXPECT_TRUE(feedback.sounds.empty()) << "no press yet";
    EXPECT_TRUE(feedback.events.empty());
    // Now a real press comes first, so a missing sound can be due only to the player not being
    // ready.
    feedback.ready = false;
    button.OnPointerDown(pointer);
    button.OnPointerUp(pointer);
    EXPECT_TRUE(feedback.sounds.empty());
    EXPECT_TRUE(button.IsAnimating()) << "it still springs back";
}

} // namespace
