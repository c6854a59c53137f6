/*
 * Gives each screen test a freshly built scene and a written record of which frame hooks ran, and
 * in what order. SetUp registers the component and record types, instantiates the scene that
 * refers to them by name, and keeps pointers to its root and control module. The test frames
 * append their hook calls to one log shared by the whole process, so a test reads that log right
 * after the calls it wants to judge. Tests drive the screen through control, look frames up by id
 * and let time pass with Frames.
 */
#pragma once
// A headless 540 x 960 screen with the test UI scene (resources/Tests/UIFramework/Screens.json):
// a manager with a control module and a popup queue, three panels and three popups of test
// frame types that record their hooks, and the dark popup background.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "ui_framework/frames/UIPanel.h"
#include "ui_framework/frames/UIPopup.h"
#include "ui_framework/layers/UIBasePanels.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/layers/UIPopupQueueModule.h"
#include "ui_framework/layers/UISystemComponents.h"
#include "ui_framework/manager/UIManager.h"

namespace ScreensTest {

using namespace Tolv::UISystem;

// A static inside an inline function is one object for the whole test binary, so entries outlive a
// test until they are cleared, which SetUp does.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct TestPanelProperties : UIPanelProperties {
    TOLV_UI_PROPERTIES(TestPanelProperties, UIPanelProperties, (std::string, label),
                       (int, count, 0))
};

struct TestPopupProperties : UIPopupProperties {
    TOLV_UI_PROPERTIES(TestPopupProperties, UIPopupProperties, (std::string, title))
};

/// Writes "<id> <hook>" for every hook of a frame, and records its announcements.
template <class Base>
class Recording : public Base {
public:
    std::vector<std::string> announced;

protected:
    // Base depends on the template argument, so ID() has to be reached through this. The hooks
    // below write their line and do not call Base's version.
    void Write(const std::string& hook) { Log().push_back(this->ID() + " " + hook); }
    void OnInitialized() override { Write("OnInitialized"); }
    void OnPropertiesSet() override { Write("OnPropertiesSet"); }
    void OnBeforeAppear() override { Write("OnBeforeAppear"); }
    void OnAfterEnabled() override { Write("OnAfterEnabled"); }
    void OnAfterAppear() override { Write("OnAfterAppear"); }
    void OnBeforeDisappear() override { Write("OnBeforeDisappear"); }
    void OnAfterDisappear() override { Write("OnAfterDisappear"); }
};

// The using declaration makes the inherited Properties() public, so tests can look at the record a
// panel currently holds.
class TestPanel : public Recording<UIPanel<TestPanelProperties>> {
public:
    using UIFrame::Properties;
};

class TestPopup : public Recording<UIPopup<TestPopupProperties>> {
public:
    using UIFrame::Properties;

protected:
    void OnFocus() override { Write("OnFocus"); }
    void OnFocusLost() override { Write("OnFocusLost"); }
};

/// Two frames of one class cannot share a layer: each test frame has a class of its own.
template <int Tag>
class TaggedPanel : public TestPanel {};
template <int Tag>
class TaggedPopup : public TestPopup {};

// Record must be the record type Frame is built on, because the frame fields are added through
// UIFrame<Record> to the builder the registry returned for this class.
template <class Frame, class Record>
void RegisterFrame(const std::string& name) {
    auto builder = Engine::ComponentRegistry::Instance().Register<Frame>(name);
    UIFrame<Record>::RegisterFrameFields(builder);
}

// Runs in every SetUp, so the same registrations are repeated for each test in the process. It has
// to come before the scene is instantiated, since scene data names its component types.
inline void RegisterTestTypes() {
    Engine::Ui::UiComponents::Register();
    Engine::AnimationPlayer::RegisterType();
    UISystemComponents::Register();
    UIPropertiesTypes::Register<TestPanelProperties>("TestPanelProperties");
    UIPropertiesTypes::Register<TestPopupProperties>("TestPopupProperties");
    RegisterFrame<TaggedPanel<0>, TestPanelProperties>("TestPanel0");
    RegisterFrame<TaggedPanel<1>, TestPanelProperties>("TestPanel1");
    RegisterFrame<TaggedPanel<2>, TestPanelProperties>("TestPanel2");
    RegisterFrame<TaggedPanel<3>, TestPanelProperties>("TestPanel3");
    RegisterFrame<TaggedPopup<0>, TestPopupProperties>("TestPopup0");
    RegisterFrame<TaggedPopup<1>, TestPopupProperties>("TestPopup1");
    RegisterFrame<TaggedPopup<2>, TestPopupProperties>("TestPopup2");
}

class ScreensFixture : public RenderTest::HeadlessScreenFixture<540, 960> {
protected:
    // A failed ASSERT leaves only this function, but googletest then skips the test body, so tests
    // can use root and control without a null check.
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        Log().clear();
        RegisterTestTypes();
        UIBasePanels::Clear();
        Engine::SceneObject* eye = Engine::SceneObject::Create("UICamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<Engine::Camera>().backgroundColor = {0, 0, 0, 1};
        root = Engine::SceneTemplates::Instantiate("Tests/UIFramework/Screens");
        ASSERT_NE(root, nullptr);
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        // Building the scene initialises the frames, which writes to the log; emptying it again
        // keeps those entries out of the exact comparisons in the tests.
        Log().clear();
    }

    /// A frame by id, wherever the layers have moved it.
    template <class T>
    T& Frame(const std::string& id) {
        // The flag includes inactive objects, which matters because frames start hidden. The cast
        // throws std::bad_cast when the id belongs to a frame of another type.
        for (UIBase* frame : root->GetComponentsBelow<UIBase>(true)) {
            if (frame->ID() == id) {
                return dynamic_cast<T&>(*frame);
            }
        }
        throw std::logic_error("no frame " + id);
    }
    TestPanel& Bar() { return Frame<TestPanel>("bar_panel"); }
    TestPanel& Bottom() { return Frame<TestPanel>("bottom_panel"); }
    TestPanel& Side() { return Frame<TestPanel>("side_panel"); }
    TestPopup& PopupA() { return Frame<TestPopup>("a_popup"); }
    TestPopup& PopupB() { return Frame<TestPopup>("b_popup"); }
    Engine::SceneObject& Shade() { return *root->Find("Canvas/Control/Popups/Default/Shade"); }
    UIPanelLayer& Panels() { return *control->panelLayer; }
    UIPopupLayer& Popups() { return *control->popupLayer; }

    // With the default step, 30 frames are half a second.
    void Frames(int count, double delta = 1.0 / 60.0) { driver.StepFrames(count, delta); }

    Engine::SceneObject* root = nullptr;
    UIControlModule* control = nullptr;
};

} // namespace ScreensTest
