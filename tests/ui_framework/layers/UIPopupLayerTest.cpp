/*
 * Checks the popup layer: the stack of open popups, the dark background below them, focus, the
 * panel layouts popups bring along, and the order of the open and close events. Two records run
 * side by side: the hook log shows what the frames were told, and events shows what the layer
 * announced. The first popups open and close within the call, while c_popup has transitions, so
 * its completion needs frames to be stepped. Fades here run on unscaled time and animation clips
 * on scaled time, which the tests separate by setting the time scale to 0. That scale is global
 * and has to be put back to 1.
 */
#include "ui_framework/layers/UIPopupLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TempFolder.h"
#include "tests/ui_framework/layers/ScreensTestSupport.h"
#include "ui_framework/layers/UIPopupBackground.h"

namespace {

using namespace ScreensTest;

class UIPopupLayerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        events.clear();
        // The events are static members of UIPopupLayer, not tied to one layer object, so the
        // handlers are attached once the scene stands and record from then on.
        subscriptions.push_back(UIPopupLayer::OnPopupOpen().Subscribe(Recorder("Open")));
        subscriptions.push_back(UIPopupLayer::OnPopupOpened().Subscribe(Recorder("Opened")));
        subscriptions.push_back(
            UIPopupLayer::OnPopupBeforeClose().Subscribe(Recorder("BeforeClose")));
        subscriptions.push_back(UIPopupLayer::OnPopupClose().Subscribe(Recorder("Close")));
    }

    // The handler writes into this fixture's events through this. The name is captured by value
    // because the parameter is gone by the time an event is raised.
    UIPopupLayer::PopupEvent::Handler Recorder(std::string name) {
        return [this, name](UIPopupLayer&, const PopupEventArgs& args) {
            events.push_back(name + " " + args.popupId);
        };
    }
    // Wraps an edit of the typed record as the untyped update the layer expects. The cast is
    // unchecked, so it fits only popups whose record is a TestPopupProperties.
    static PropertiesUpdate Edit(std::function<void(TestPopupProperties&)> edit) {
        return [edit](std::shared_ptr<IUIProperties> record) {
            edit(*std::static_pointer_cast<TestPopupProperties>(record));
            return record;
        };
    }
    // Sibling indices can be compared only under one parent. The background sits directly below a
    // popup when its index plus one equals the popup's.
    int ShadeIndex() { return Shade().SiblingIndex(); }
    int IndexOf(UIBase& frame) { return frame.GetSceneObject().SiblingIndex(); }

    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(UIPopupLayerTest, TheBackgroundLiesUnderTheTopPopupThatWantsItAndFocusReturns) {
    control->ShowPopup("a_popup");
    control->ShowPopup("b_popup");
    EXPECT_TRUE(Shade().IsActiveSelf());
    EXPECT_EQ(ShadeIndex() + 1, IndexOf(PopupB()));
    EXPECT_EQ(Log(), (std::vector<std::string>{"a_popup OnPropertiesSet", "a_popup OnBeforeAppear",
                                               "a_popup OnAfterEnabled", "a_popup OnAfterAppear",
                                               "a_popup OnFocusLost", "b_popup OnPropertiesSet",
                                               "b_popup OnBeforeAppear", "b_popup OnAfterEnabled",
                                               "b_popup OnAfterAppear"}))
        << "the new top popup gets no Focus";
    EXPECT_EQ(events, (std::vector<std::string>{"Opened a_popup", "Open a_popup", "Opened b_popup",
                                                "Open b_popup"}))
        << "without transitions Opened comes first";
    Log().clear();
    events.clear();

    control->HidePopup("b_popup");
    EXPECT_EQ(Log(), (std::vector<std::string>{"b_popup OnBeforeDisappear",
                                               "b_popup OnAfterDisappear", "a_popup OnFocus"}));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeClose b_popup", "Close b_popup"}));
    EXPECT_EQ(ShadeIndex() + 1, IndexOf(PopupA()));
    EXPECT_TRUE(Popups().IsActive("a_popup"));
    EXPECT_FALSE(Popups().IsActive("b_popup"));

    control->HidePopup("a_popup");
    EXPECT_FALSE(Popups().HasActivePopup());
    // 30 frames of 1/60 s are 0.5 s, more than the 0.2 s the background needs to go from 1 to 0 at
    // five per second.
    Frames(30);
    EXPECT_FALSE(Shade().IsActiveSelf()) << "faded out and deactivated";
}

TEST_F(UIPopupLayerTest, APopupWithoutBackgroundIsDrawnUndimmedAboveTheOneBelow) {
    control->ShowPopup("a_popup");
    control->ShowPopup("b_popup", Edit([](TestPopupProperties& p) { p.background = false; }));
    // The background stays with a_popup although b_popup is on top: with the background at index
    // i, a_popup is at i + 1 and b_popup somewhere above.
    EXPECT_EQ(ShadeIndex() + 1, IndexOf(PopupA()));
    EXPECT_GT(IndexOf(PopupB()), IndexOf(PopupA()));
    Log().clear();
    control->HidePopup("a_popup");
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"a_popup OnBeforeDisappear", "a_popup OnAfterDisappear"}))
        << "closing a popup below the top calls no Focus";
}

TEST_F(UIPopupLayerTest, ReShowingTheTopPopupAndHidingAHiddenOneRaiseOnlyTheirEvents) {
    control->ShowPopup("a_popup");
    events.clear();
    Log().clear();
    // Showing the popup that is already on top hands it the new record and raises Open, but
    // neither appears again nor adds a second queue entry.
    control->ShowPopup("a_popup", Edit([](TestPopupProperties& p) { p.title = "again"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"Open a_popup"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"a_popup OnPropertiesSet"}));
    EXPECT_EQ(PopupA().Properties()->title, "again");
    EXPECT_EQ(Popups().Queue().size(), 1u);

    events.clear();
    // BeforeClose is raised even for a popup that is not open; Close follows only when one really
    // closes.
    control->HidePopup("b_popup");
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeClose b_popup"}));
}

TEST_F(UIPopupLayerTest, PopupPanelLayoutsOverlayOrOverrideTheBasePanels) {
    auto base = std::make_shared<PanelSet>();
    base->Set("bar_panel", nullptr);
    base->Set("bottom_panel", nullptr);
    // Base panels are the layout that popups build on, so they are set and shown before the first
    // popup opens.
    control->SetBasePanels(base, true);
    auto overlay = std::make_shared<PopupPanelData>();
    overlay->type = PopupPanelType::Overlay;
    overlay->panels.resize(1);
    overlay->panels[0].id = "side_panel";
    // An overlay adds to the base set: bar_panel stays and side_panel joins it.
    control->ShowPopup("a_popup", Edit([&](TestPopupProperties& p) { p.panelData = overlay; }));
    EXPECT_TRUE(Bar().IsActive());
    EXPECT_TRUE(Side().IsActive());

    // The word override is special only after a member function's declarator, so it is a legal
    // variable name here. No panels are added to this layout, so it leaves nothing visible.
    auto override = std::make_shared<PopupPanelData>();
    override->type = PopupPanelType::Override;
    control->ShowPopup("b_popup", Edit([&](TestPopupProperties& p) { p.panelData = override; }));
    EXPECT_FALSE(Bar().IsActive());
    EXPECT_FALSE(Bottom().IsActive());
    EXPECT_FALSE(Side().IsActive()) << "an empty override hides every panel";

    // Closing the top popup applies the layout of the popup below it, here base plus side_panel,
    // and not the bare base set.
    control->HidePopup("b_popup");
    EXPECT_TRUE(Bar().IsActive());
    EXPECT_TRUE(Side().IsActive()) << "a's layout again";

    auto broken = std::make_shared<PopupPanelData>();
    // A value outside the enum, as damaged data could hold, is rejected with an exception instead
    // of being treated as one of the known types.
    broken->type = static_cast<PopupPanelType>(7);
    EXPECT_THROW(
        control->ShowPopup("b_popup", Edit([&](TestPopupProperties& p) { p.panelData = broken; })),
        std::out_of_range);
}

TEST_F(UIPopupLayerTest, ABackgroundClickClosesOnlyWhenTheRecordAsksAndOnlyOnce) {
    auto* shade = Shade().GetComponent<UIPopupBackground>();
    ASSERT_NE(shade, nullptr);
    control->ShowPopup("a_popup",
                       Edit([](TestPopupProperties& p) { p.closeOnBackgroundClicked = false; }));
    shade->Click();
    EXPECT_TRUE(PopupA().IsActive());

    // Shown without an edit, b_popup keeps the setting of its default record, which lets a
    // background click close it.
    control->ShowPopup("b_popup");
    shade->Click();
    shade->Click();
    EXPECT_FALSE(PopupB().IsActive());
    EXPECT_TRUE(PopupA().IsActive()) << "the second click belongs to no popup";
}

TEST_F(UIPopupLayerTest, TheDarkBackgroundFadesAtFivePerSecondOfUnscaledTime) {
    auto& group = *Shade().GetComponent<Engine::Ui::CanvasGroup>();
    // With scaled time standing still, any change of alpha below must come from unscaled time. The
    // checks are EXPECTs, which do not leave the function on failure, so the last line still
    // restores the scale.
    Engine::Time::SetTimeScale(0);
    control->ShowPopup("a_popup");
    EXPECT_EQ(group.alpha, 0.0f);
    // 0.1 s at five per second gives 0.5, and the same step again gives 1. The end value is
    // compared exactly, the halfway value only within rounding.
    Frames(1, 0.1);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    Frames(1, 0.1);
    EXPECT_EQ(group.alpha, 1.0f);
    control->HidePopup("a_popup");
    // 0.05 s takes off 0.25, leaving 0.75. The next show adds 0.25 in the same time and is back at
    // 1, so the fade continues from the current value and does not restart at 0.
    Frames(1, 0.05);
    EXPECT_NEAR(group.alpha, 0.75f, 1e-5f);
    EXPECT_TRUE(Shade().IsActiveSelf());
    control->ShowPopup("a_popup");
    Frames(1, 0.05);
    EXPECT_EQ(group.alpha, 1.0f) << "a show during the fade-out fades back in";
    EXPECT_TRUE(Shade().IsActiveSelf());
    Engine::Time::SetTimeScale(1);
}

TEST_F(UIPopupLayerTest, TheQueueShowsRequestsOneAfterAnotherAndSkipsUnknownIds) {
    auto* queue = UIManager::GetModule<UIPopupQueueModule>();
    ASSERT_NE(queue, nullptr);
    // The first request names no popup and is dropped, the second opens at once, and the third
    // waits until a_popup closes.
    queue->Push("nobody");
    queue->Push("a_popup");
    queue->Push("b_popup");
    EXPECT_TRUE(PopupA().IsActive()) << "an id no popup has does not stall the queue";
    EXPECT_FALSE(PopupB().IsActive());
    control->HidePopup("a_popup");
    EXPECT_TRUE(PopupB().IsActive());
    control->HidePopup("b_popup");
    // With the last popup closed and nothing waiting, the queue has no current id.
    EXPECT_FALSE(queue->CurrentPopupId().has_value());
}

TEST_F(UIPopupLayerTest, AFrameTakesOnlyItsOwnRecordTypeAndAnnouncesItsOwnFields) {
    std::vector<std::string> names;
    // The handler holds names by reference. It is declared before the subscription and is
    // therefore destroyed after it.
    auto handler = [&](Binding::AViewModel&, const std::string& name) { names.push_back(name); };
    Engine::Subscription subscription = PopupA().PropertyChanged().Subscribe(handler);
    control->ShowPopup("a_popup");
    EXPECT_EQ(names, (std::vector<std::string>{"Properties.title"}))
        << "inherited fields are not announced";
    // A record of another type is refused before the old one is replaced, so the title is still
    // readable afterwards. A null record, in contrast, is accepted and stored.
    EXPECT_THROW(PopupA().Show(std::make_shared<UIPanelProperties>()), InvalidCastError);
    EXPECT_EQ(PopupA().Properties()->title, "") << "nothing changed";
    PopupA().Show(nullptr);
    EXPECT_EQ(PopupA().Properties(), nullptr);

    // The copy a show receives is shallow: nested records are the default's own.
    PopupA().defaultProperties->panelData = std::make_shared<PopupPanelData>();
    auto copy = std::static_pointer_cast<TestPopupProperties>(PopupA().GetDefaultPropertyClone());
    // A plain field such as background belongs to the copy alone, while panelData is a shared
    // pointer and both records point at one object. Editing that object through the copy would
    // change the default too.
    copy->background = false;
    EXPECT_TRUE(PopupA().defaultProperties->background);
    EXPECT_EQ(copy->panelData, PopupA().defaultProperties->panelData);
}

TEST_F(UIPopupLayerTest, TransitionsDelayOpenedAndAShowDuringAHideKeepsThePopup) {
    // Popup c fades in over 0.25 s of unscaled time and plays a clip of 0.5 s of scaled time.
    TestPopup& c = Frame<TestPopup>("c_popup");
    auto& group = *c.GetComponent<Engine::Ui::CanvasGroup>();
    control->ShowPopup("c_popup");
    EXPECT_EQ(events, (std::vector<std::string>{"Open c_popup"}));
    EXPECT_FALSE(group.interactable);
    // 8 frames of 0.05 s are 0.4 s: the fade of 0.25 s is over but the clip of 0.5 s is not, so
    // Opened is still missing. The 6 frames that follow bring it to 0.7 s.
    Frames(8, 0.05);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(events.size(), 1u) << "the clip still plays";
    Frames(6, 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"Open c_popup", "Opened c_popup"}));
    EXPECT_TRUE(group.interactable);

    events.clear();
    Log().clear();
    control->HidePopup("c_popup");
    // Two frames are enough to lower alpha but too few to finish the hide, so the show below
    // interrupts it.
    Frames(2, 0.05);
    EXPECT_LT(group.alpha, 1.0f);
    control->ShowPopup("c_popup");
    EXPECT_EQ(group.alpha, 0.0f) << "the appear starts again from its start value";
    Frames(20, 0.05);
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(c.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(events,
              (std::vector<std::string>{"BeforeClose c_popup", "Open c_popup", "Opened c_popup"}))
        << "the cancelled hide never closes";
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "c_popup OnAfterDisappear"), 0);

    control->HidePopup("c_popup");
    // One full second lets the hide finish, so the next show starts from a closed popup and the
    // cleared records hold nothing of it.
    Frames(20, 0.05);
    events.clear();
    Log().clear();
    Engine::Time::SetTimeScale(0);
    control->ShowPopup("c_popup");
    Frames(20, 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"Open c_popup"}))
        << "a clip's wait stands still at time scale 0";
    Engine::Time::SetTimeScale(1);
    // The popup is still waiting for its clip here, since no scaled time has passed. Hiding it
    // drops that wait, so neither Opened nor OnAfterAppear follows once time runs again.
    control->HidePopup("c_popup");
    Frames(20, 0.05);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Open c_popup", "BeforeClose c_popup", "Close c_popup"}))
        << "a hide during the appear: the appear never completes";
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "c_popup OnAfterAppear"), 0);
    EXPECT_FALSE(c.GetSceneObject().IsActiveSelf());
}

TEST_F(UIPopupLayerTest, Screenshot) {
    // Popups lay out the panels from the base set, so the panels are shown as base panels.
    auto base = std::make_shared<PanelSet>();
    base->Set("bar_panel", nullptr);
    base->Set("bottom_panel", nullptr);
    control->SetBasePanels(base, true);
    control->ShowPopup("a_popup");
    control->ShowPopup("b_popup");
    // One second is enough for the background to reach its full darkness, so the colours below do
    // not depend on a running fade.
    Frames(20, 0.05);
    // The picture goes to the folder named by the environment variable if it is set, otherwise to
    // the temporary folder.
    const char* folder = std::getenv("TOLV_SCREENSHOT_DIR");
    Engine::Testing::TempFolder temp("screens");
    const std::filesystem::path file =
        std::filesystem::path(folder != nullptr ? folder : temp.Path().string()) /
        "panel_and_popups.png";
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    // Dimmed: the first popup and the bar under the background are darker than the top popup.
    const auto pixel = [&](int x, int y) {
        return Engine::PixelBuffer::Unpack(renderer.Screen().At(x, y));
    };
    // x = 270 is the middle of the 540 wide screen. The three heights hit the top popup, the popup
    // under the background and the bar.
    const Engine::Color32 top = pixel(270, 500);   // popup B
    const Engine::Color32 below = pixel(270, 300); // popup A, dimmed
    const Engine::Color32 bar = pixel(270, 50);    // the bar panel, dimmed
    EXPECT_GT(top.r, 200);
    EXPECT_LT(below.r, 150);
    // The lower bound proves the bar is still visible through the background, the upper one that
    // it is dimmed.
    EXPECT_GT(bar.b, 60);
    EXPECT_LT(bar.b, 150);
}

} // namespace
