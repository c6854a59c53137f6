/*
 * Plays scripted keys, taps, swipes and scrolls through the event system and checks which object
 * reacts. Handlers and button clicks write a line each into one shared log, so a test can compare
 * both the events and their order. Selection is read from the event system itself. The fixture
 * empties the log before each test, and a test that goes through several phases clears it in
 * between.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

// One log for the whole file, kept in a function static. It outlives a single test, which is why
// SetUp has to clear it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

/// Logs the drag, drop and scroll events that reach its object.
class DragLog : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IDropHandler,
                public IScrollHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    // A drag may be reported in many frames, so a repeat is dropped when the last entry is already
    // this object's drag. The expected log then doesn't depend on how many frames the swipe takes.
    void OnDrag(PointerEventData&) override {
        if (Log().empty() || Log().back() != Name() + " drag") {
            Add("drag");
        }
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    // Relies on the event still naming the dragged object when the drop arrives; the name goes
    // into the log to show which source was dropped.
    void OnDrop(PointerEventData& data) override {
        Add("drop from " + data.pointerDrag.Get()->Name());
    }
    void OnScroll(PointerEventData& data) override {
        // The fraction is cut off: a scroll of 2.0 is logged as "scroll 2".
        Add("scroll " + std::to_string(static_cast<int>(data.scrollDelta.y)));
    }

private:
    std::string Name() const { return GetSceneObject().Name(); }
    void Add(const std::string& what) { Log().push_back(Name() + " " + what); }
};

class EventSystemTest : public UiTest::UiInputFixture {
protected:
    void SetUp() override {
        UiInputFixture::SetUp();
        Log().clear();
    }
    // The image gives the button an area of 60 x 40 that a pointer can hit. The listener copies
    // the name, because it runs long after this call has returned.
    Button& MakeButton(const std::string& name, Vector2 position) {
        auto& button = MakeImage(name, {60, 40}, position).GetSceneObject().AddComponent<Button>();
        subscriptions.push_back(
            button.onClick.listeners.Subscribe([name] { Log().push_back("click " + name); }));
        return button;
    }
    // Keeps the click subscriptions for as long as the fixture lives.
    std::vector<Subscription> subscriptions;
};

TEST_F(EventSystemTest, TheArrowKeysFollowExplicitNavigationAndSubmitPressesTheSelection) {
    Button& a = MakeButton("A", {-100, 0});
    Button& b = MakeButton("B", {0, 0});
    Button& c = MakeButton("C", {100, 0});
    a.selectOnRight = b.GetSceneObject().GetHandle();
    b.selectOnRight = c.GetSceneObject().GetHandle();
    b.selectOnLeft = a.GetSceneObject().GetHandle();
    a.Select();
    // The key goes down in the first of three frames, which leaves time for the selection to move
    // before it is read.
    Play(ScriptedInput().KeyPress(0, KeyCode::RightArrow), 3);
    EXPECT_EQ(system->SelectedObject(), &b.GetSceneObject());
    // B still links to C, so the selection staying on B shows that a link to an unusable button is
    // not followed.
    c.interactable = false; // not a target while it cannot be used
    Play(ScriptedInput().KeyPress(0, KeyCode::RightArrow), 3);
    EXPECT_EQ(system->SelectedObject(), &b.GetSceneObject());
    Play(ScriptedInput().KeyPress(0, KeyCode::Return), 3);
    // A single entry: Return clicked B once, and the arrow presses before it clicked nothing.
    EXPECT_EQ(Log(), (std::vector<std::string>{"click B"}));
    EXPECT_EQ(b.CurrentState(), Selectable::State::Selected);
    // A press on empty screen clears the selection.
    Tap({20, 20});
    EXPECT_EQ(system->SelectedObject(), nullptr);
}

TEST_F(EventSystemTest, AutomaticNavigationGoesToTheNearestSelectableInTheDirection) {
    // B in the middle, A and C beside it, D above it, E far above and to the right.
    MakeButton("A", {-100, 0});
    Button& b = MakeButton("B", {0, 0});
    Button& c = MakeButton("C", {100, 0});
    Button& d = MakeButton("D", {0, 60});
    MakeButton("E", {150, 90});
    struct Case {
        Selectable::Navigation mode;
        KeyCode key;
        Button* expected;
    };
    // Expecting B means that the selection stays put: the vertical mode ignores the right arrow,
    // the horizontal mode ignores the up arrow, and the explicit mode has no links to follow here.
    // E lies up and to the right, so it could wrongly win over D or C if distance were ignored.
    const Case cases[] = {
        {Selectable::Navigation::Automatic, KeyCode::UpArrow, &d},
        {Selectable::Navigation::Automatic, KeyCode::RightArrow, &c},
        {Selectable::Navigation::Vertical, KeyCode::RightArrow, &b},
        {Selectable::Navigation::Horizontal, KeyCode::UpArrow, &b},
        {Selectable::Navigation::None, KeyCode::RightArrow, &b},
        {Selectable::Navigation::Explicit, KeyCode::RightArrow, &b},
    };
    for (const Case& k : cases) {
        b.navigation = k.mode;
        // Starts every case from B, since an earlier one may have moved the selection away.
        b.Select();
        Play(ScriptedInput().KeyPress(0, k.key), 3);
        EXPECT_EQ(system->SelectedObject(), &k.expected->GetSceneObject())
            << static_cast<int>(k.mode) << " " << static_cast<int>(k.key);
    }
}

TEST_F(EventSystemTest, DragDropAndScrollReachTheNearestHandlers) {
    SceneObject* source = MakeElement("Source", {60, 60}, {-100, 0});
    // Qualified because the Engine namespace has an Image of its own, which holds pixels.
    source->AddComponent<Ui::Image>();
    source->AddComponent<DragLog>();
    // The target's handler sits on its parent: events pass up from the image that is hit.
    SceneObject* target = MakeElement("Target", {100, 100}, {100, 0});
    target->AddComponent<DragLog>();
    MakeElement("Icon", {60, 60}, {}, target)->AddComponent<Ui::Image>();
    // Runs from the centre of the source to the centre of the target. The drop is reported to the
    // target before the source hears that its drag has ended.
    Play(ScriptedInput().Swipe(0, 0, {100, 100}, {300, 100}, 5), 8);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Source begin", "Source drag",
                                               "Target drop from Source", "Source end"}));
    Log().clear();
    // A short move under the threshold is a tap, not a drag.
    Play(ScriptedInput().Swipe(0, 0, {100, 100}, {104, 100}, 2), 5);
    EXPECT_TRUE(Log().empty());
    // The pointer is placed over the icon a frame before the wheel turns, so the scroll has an
    // object to go to and then climbs to the target's handler.
    Play(ScriptedInput().Pointer(0, {300, 100}).Scroll(1, {0, 2}), 3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Target scroll 2"}));
}

} // namespace
