/*
 * Drives a button through the whole input path: scripted taps and pointer moves go through
 * raycasting and the event system to the component, and what was called is read from a shared log.
 * The screen is built from JSON, so the click listeners are found by object name, component type
 * and method name, which requires those names to be registered before the tree is made. Each test
 * starts with a cleared log and a new screen.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

// The components are created from data and hold no link to the test, so they report through this
// function-local static. It lives as long as the program and must be cleared between checks.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

/// Methods a button wires by name.
class Recorder : public Component {
public:
    void First() { Log().push_back("First"); }
    void Second(const std::string& text) { Log().push_back("Second " + text); }
};

/// Logs the enters and exits of its object.
class HoverLog : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override {
        Log().push_back("enter " + GetSceneObject().Name());
    }
    void OnPointerExit(PointerEventData&) override {
        Log().push_back("exit " + GetSceneObject().Name());
    }
};

/// Refuses every point.
class RefuseAll : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }
};

// Entry i of onClickTargets names the object for entry i of onClick. The panel stretches over the
// whole 400 by 200 screen, and Play lies in its middle, so (200, 100) hits it and (20, 20) does
// not.
const char* SCREEN = R"({
  "name": "Screen",
  "rectTransform": {"size": {"x": 400, "y": 200}},
  "components": [
    {"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize", "sortingOrder": 5}},
    {"type": "GraphicRaycaster"}
  ],
  "children": [
    {"name": "Listener", "components": [{"type": "Recorder"}]},
    {"name": "Panel", "rectTransform": {"lowerAnchor": {"x": 0, "y": 0}, "upperAnchor": {"x": 1, "y": 1},
                                        "size": {"x": 0, "y": 0}},
     "components": [{"type": "CanvasGroup"}],
     "children": [
       {"name": "Play", "rectTransform": {"size": {"x": 100, "y": 50}},
        "components": [
          {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 1}}},
          {"type": "Button", "fields": {
             "onClick": [{"component": "Recorder", "method": "First"},
                         {"component": "Recorder", "method": "Second", "argument": "go"}],
             "onClickTargets": ["Listener", "Listener"]}}
        ]}
     ]}
  ]
})";

class ButtonTest : public UiTest::UiInputFixture {
protected:
    void SetUp() override {
        UiInputFixture::SetUp();
        Log().clear();
        ComponentRegistry::Instance().Register<Recorder>("Recorder");
        ComponentMethods::Instance().Register<Recorder>("First", &Recorder::First);
        ComponentMethods::Instance().Register<Recorder>("Second", &Recorder::Second);
        screen = SceneTemplates::InstantiateTree(Json::parse(SCREEN));
        ASSERT_NE(screen, nullptr);
        button = screen->Find("Panel/Play")->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
    }

    SceneObject* screen = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, ATapCallsTheListenersWiredInDataInOrderThenTheCodeSubscribers) {
    auto subscription = button->onClick.listeners.Subscribe([] { Log().push_back("code"); });
    EXPECT_EQ(button->onClick.GetPersistentMethodName(0), "First");
    // Only two entries are wired, and an index past them gives an empty name.
    EXPECT_EQ(button->onClick.GetPersistentMethodName(5), "");
    Tap({200, 100});
    EXPECT_EQ(Log(), (std::vector<std::string>{"First", "Second go", "code"}));
    Log().clear();
    Tap({20, 20});
    EXPECT_TRUE(Log().empty()) << "a tap beside the button";
}

TEST_F(ButtonTest, NothingIsCalledWhenTheButtonCannotTakeTheTap) {
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> undo;
    };
    SceneObject* panel = screen->Find("Panel");
    // Declared outside the cases because one function creates the cover and another destroys it.
    SceneObject* cover = nullptr;
    const Case cases[] = {
        {"not interactable", [&] { button->interactable = false; },
         [&] { button->interactable = true; }},
        {"under a group that is not interactable",
         [&] { panel->GetComponent<CanvasGroup>()->interactable = false; },
         [&] { panel->GetComponent<CanvasGroup>()->interactable = true; }},
        {"under a blocking element",
         [&] {
             cover = MakeElement("Cover", {400, 200}, {}, screen);
             // Even an image this faint takes the tap: being drawn at 0.2 alpha does not let it
             // through.
             cover->AddComponent<Ui::Image>().color = {0, 0, 0, 0.2f};
         },
         [&] { SceneObject::Destroy(cover); }},
        {"its raycaster removed",
         [&] { screen->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         [&] { screen->GetComponent<GraphicRaycaster>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.block();
        Log().clear();
        Tap({200, 100});
        EXPECT_TRUE(Log().empty()) << c.name;
        c.undo();
        // A frame must pass for the undoing to take hold; the destroyed cover, for one, is freed
        // only at a frame's end.
        driver.Step(1.0 / 60.0);
        Log().clear();
        Tap({200, 100});
        // The two entries are First and Second. They show that the block, and not a broken setup,
        // kept the log empty before.
        EXPECT_EQ(Log().size(), 2u) << c.name << ", undone";
    }
    EXPECT_EQ(button->CurrentState(), Selectable::State::Selected) << "a press selects it";
    button->interactable = false;
    // A frame is stepped so that the tint can follow the new state.
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(button->TargetGraphic()->stateTint, button->disabledColor);
}

TEST_F(ButtonTest, EnterAndExitFollowThePointerAcrossTwoOverlappingElements) {
    // A at x 150-250, B at 200-300 drawn above it.
    SceneObject* a = MakeElement("A", {100, 50}, {0, 0}, screen);
    a->AddComponent<Ui::Image>();
    a->AddComponent<HoverLog>();
    SceneObject* b = MakeElement("B", {100, 50}, {50, 0}, screen);
    b->AddComponent<Ui::Image>();
    b->AddComponent<HoverLog>();
    // The four points lie on A alone, in the overlap from 200 to 250 where B is on top, on B
    // alone, and beside both. Going from 225 to 280 logs nothing, as the pointer stays on B.
    ScriptedInput script;
    script.Pointer(0, {160, 100})
        .Pointer(1, {225, 100})
        .Pointer(2, {280, 100})
        .Pointer(3, {390, 190});
    Play(script, 5);
    EXPECT_EQ(Log(), (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B"}));
}

TEST_F(ButtonTest, ARefusingRaycastFilterLetsTheClickReachWhatLiesUnder) {
    SceneObject* top = MakeElement("Top", {100, 50}, {}, screen);
    top->AddComponent<Ui::Image>();
    auto& topButton = top->AddComponent<Button>();
    auto topClicks = topButton.onClick.listeners.Subscribe([] { Log().push_back("top"); });
    Tap({200, 100});
    EXPECT_EQ(Log(), (std::vector<std::string>{"top"}));
    Log().clear();
    // The filter takes Top out of the raycast, so Play below becomes the hit. Top's listener is
    // still subscribed but gets no click.
    top->AddComponent<RefuseAll>();
    Tap({200, 100});
    EXPECT_EQ(Log(), (std::vector<std::string>{"First", "Second go"}));
}

TEST_F(ButtonTest, OverTheUiIsTrueOverARaycastTargetAndFalseOverAnImageThatIsNot) {
    SceneObject* picture = MakeElement("Picture", {50, 50}, {-150, 0}, screen);
    // The picture is centred at x 200 - 150 = 50, so the point (50, 100) lies on it, and only the
    // switched-off target makes the answer false.
    picture->AddComponent<Ui::Image>().raycastTarget = false;
    EXPECT_TRUE(Input::Instance().IsOverUi({200, 100}));
    EXPECT_FALSE(Input::Instance().IsOverUi({50, 100}));
    EXPECT_FALSE(Input::Instance().IsOverUi({390, 190}));
    system->SetEnabled(false);
    EXPECT_FALSE(Input::Instance().IsOverUi({200, 100})) << "no event system, no UI answer";
}

} // namespace
