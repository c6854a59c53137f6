// The console on the screen, made from its templates: the trigger's taps and key, the input line
// with its keys, history and completion, the paged suggestion list and the quick-access menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dev_tools/console/AutoCompleteElement.h"
#include "dev_tools/console/AutoCompleteLayoutView.h"
#include "dev_tools/console/QuickAccessMenuView.h"
#include "dev_tools/console/TolvConsoleTrigger.h"
#include "dev_tools/console/TolvConsoleView.h"
#include "dev_tools/console/UIListController.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "tests/dev_tools/console/ConsoleFixture.h"

namespace ConsoleTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds an event system and an input module to the console fixture's scene, so that queued keys and
// text reach whichever element has the focus. A test opens the console, queues input or presses an
// entry directly, lets a frame pass where input is involved and then reads the views. The helpers
// below return live views, so what they read changes with the next press or frame.
class TolvConsoleViewTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        Engine::SceneObject* events = Engine::SceneObject::Create("EventSystem");
        events->AddComponent<Engine::Ui::EventSystem>();
        events->AddComponent<Engine::Ui::StandaloneInputModule>();
    }

    void Frame(double seconds = 1.0 / 60.0) { driver.Step(seconds); }
    // Takes two frames, one for the press and one for the release, because some reactions wait for
    // the release: Up shows the list when pressed, and focus moves into it when let go. After this
    // call both have happened.
    void Key(Engine::KeyCode key) {
        Engine::Input::Instance().Queue(
            Engine::InputEvent::Key(Engine::InputEvent::Kind::KeyDown, key));
        Frame();
        Engine::Input::Instance().Queue(
            Engine::InputEvent::Key(Engine::InputEvent::Kind::KeyUp, key));
        Frame();
    }
    // Sends text without key events, so it needs a focused field. Successive calls add to the
    // line: "go" and then "ld" leave "gold".
    void Type(const std::string& text) {
        Engine::Input::Instance().Queue(Engine::InputEvent::TextEntered(text));
        Frame();
    }

    /// The console started and shown.
    TolvConsoleView& Opened() {
        TolvConsole& console = Started();
        // The view is null until the console is first opened, so this has to come before View() is
        // dereferenced.
        console.Toggle();
        Frame();
        return *console.View();
    }
    Engine::Ui::InputField& Field(TolvConsoleView& view) { return *view.inputField.Get(); }
    AutoCompleteLayoutView& List(TolvConsoleView& view) { return *view.autoCompleteLayout.Get(); }
    // Lists the entries of the current page only, the "..." entries that turn pages included. The
    // order is that of Entries(), which runs opposite to the sibling order on the screen.
    static std::vector<std::string> Texts(const AutoCompleteLayoutView& list) {
        std::vector<std::string> texts;
        for (AutoCompleteElement* entry : list.Entries()) {
            texts.push_back(entry->contentText.Get()->GetText());
        }
        return texts;
    }
};

TEST_F(TolvConsoleViewTest, ThreeQuickTapsOpenAndThreeMoreClose) {
    TolvConsole& console = Started();
    TolvConsoleTrigger* trigger = console.Trigger();
    ASSERT_NE(trigger, nullptr);
    // Calls the click handler directly, so no pointer input is needed. With 0.2 s after each tap
    // the third comes 0.4 s after the first, which still counts as quick.
    const auto tap = [&] {
        trigger->OnClicked();
        Frame(0.2);
    };
    tap();
    tap();
    // Two taps do not even make the view. Closing it later only deactivates it, which is why the
    // checks further down ask IsActive() and not for null.
    EXPECT_EQ(console.View(), nullptr);
    tap();
    ASSERT_NE(console.View(), nullptr);
    EXPECT_TRUE(console.View()->IsActive());
    tap();
    tap();
    tap();
    EXPECT_FALSE(console.View()->IsActive());

    tap();
    tap();
    Frame(0.6); // longer than the tap window
    // The two earlier taps are forgotten, so the next one counts as 1 and not as the third that
    // would open the console.
    EXPECT_EQ(trigger->TapCount(), 0);
    tap();
    EXPECT_FALSE(console.View()->IsActive());
    EXPECT_EQ(trigger->TapCount(), 1);

    Key(Engine::KeyCode::Tab);
    EXPECT_TRUE(console.View()->IsActive()) << "the toggle key opens it";
    Key(Engine::KeyCode::Tab);
    EXPECT_FALSE(console.View()->IsActive());
}

TEST_F(TolvConsoleViewTest, TheButtonGoesToTheSettingsCorner) {
    Started();
    Engine::SceneObject& button = TolvConsole::Instance().Trigger()->button.Get()->GetSceneObject();
    struct Case {
        TriggerPosition position;
        Engine::Vector2 corner;
    };
    // Anchors run from 0 at the left or bottom to 1 at the right or top, so TopLeft is {0, 1}.
    // Both anchors and the pivot share the corner, which keeps the button inside the screen at
    // that corner.
    for (const Case c :
         {Case{TriggerPosition::TopLeft, {0, 1}}, Case{TriggerPosition::TopRight, {1, 1}},
          Case{TriggerPosition::BottomRight, {1, 0}}, Case{TriggerPosition::BottomLeft, {0, 0}}}) {
        TolvConsoleTrigger::Place(button, c.position);
        EXPECT_EQ(button.GetRectTransform()->lowerAnchor, c.corner);
        EXPECT_EQ(button.GetRectTransform()->upperAnchor, c.corner);
        EXPECT_EQ(button.GetRectTransform()->pivot, c.corner);
        EXPECT_TRUE(button.IsActiveSelf());
    }
    // None has no corner to go to; it switches the button's object off instead.
    TolvConsoleTrigger::Place(button, TriggerPosition::None);
    EXPECT_FALSE(button.IsActiveSelf());
}

TEST_F(TolvConsoleViewTest, NineSuggestionsPageAsFourFourAndOne) {
    TolvConsoleView& view = Opened();
    AutoCompleteLayoutView& list = List(view);
    std::vector<std::string> nine;
    for (int i = 0; i < 9; ++i) {
        nine.push_back("s" + std::to_string(i));
    }
    list.SetElements(nine, {40, 0});
    EXPECT_TRUE(list.IsShown());
    EXPECT_EQ(list.GetRectTransform()->anchoredPosition.x, 40);
    // Nine texts at four a page make 4 + 4 + 1. The first page has a "..." only at its end, the
    // middle page one at both ends and the last only at its start.
    EXPECT_THAT(Texts(list), ElementsAre("s0", "s1", "s2", "s3", "..."));
    // Five entries of 56 with four gaps of 4 between them and 8 at either end: 280 + 16 + 16 =
    // 312. The "..." takes as much room as a text.
    EXPECT_EQ(list.GetRectTransform()->size.y, 56 * 5 + 4 * 4 + 8 + 8);
    // The first text stands nearest the input line: last among the siblings.
    EXPECT_GT(list.Entries()[0]->GetSceneObject().SiblingIndex(),
              list.Entries()[4]->GetSceneObject().SiblingIndex());

    // The last entry is the "...", so pressing it turns the page instead of picking a text.
    list.Entries().back()->Press();
    EXPECT_THAT(Texts(list), ElementsAre("...", "s4", "s5", "s6", "s7", "..."));
    list.Entries().back()->Press();
    EXPECT_THAT(Texts(list), ElementsAre("...", "s8"));
    list.Entries().front()->Press();
    EXPECT_THAT(Texts(list), ElementsAre("...", "s4", "s5", "s6", "s7", "..."));

    list.maxElement = 0; // counts as one a page
    // A new set starts on its first page, although the list before it was left on its second.
    list.SetElements({"a", "b"}, {0, 0});
    EXPECT_THAT(Texts(list), ElementsAre("a", "..."));
    list.ClearElements();
    EXPECT_FALSE(list.IsShown());
}

TEST_F(TolvConsoleViewTest, ReturnRunsAndEmptiesTheLineEscapeNeitherRunsNorClears) {
    TolvConsoleView& view = Opened();
    Engine::Ui::InputField& field = Field(view);
    ASSERT_TRUE(field.IsFocused()) << "showing the console focuses its line";
    Type("timescale 3");
    Key(Engine::KeyCode::Escape);
    EXPECT_EQ(field.GetText(), "timescale 3");
    // An unchanged time scale and an empty history together show that the line was not run.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0);
    EXPECT_THAT(TolvConsole::Instance().GetHistory(), IsEmpty());

    // Activated again so that Return reaches the field, whatever Escape did to its focus.
    field.ActivateInputField();
    Frame();
    Key(Engine::KeyCode::Return);
    EXPECT_EQ(Engine::Time::TimeScale(), 3.0);
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(field.IsFocused()) << "the line is focused again for the next command";
    EXPECT_THAT(TolvConsole::Logger().Content(), ::testing::HasSubstr("] timescale 3\n"));
}

TEST_F(TolvConsoleViewTest, UpArrowShowsTheHistoryAndAPickedLineComesBack) {
    TolvConsoleView& view = Opened();
    Engine::Ui::InputField& field = Field(view);
    Key(Engine::KeyCode::UpArrow);
    EXPECT_FALSE(List(view).IsShown()) << "no history, nothing to show";

    // Execute runs a line and records it without the input field, which leaves the field empty for
    // the Up key.
    TolvConsole::Instance().Execute("timescale 2");
    TolvConsole::Instance().Execute("print b");
    Key(Engine::KeyCode::UpArrow);
    ASSERT_TRUE(List(view).IsShown());
    // Newest first, which puts the latest command nearest the input line.
    EXPECT_THAT(Texts(List(view)), ElementsAre("print b", "timescale 2"));
    EXPECT_TRUE(List(view).IsFocused()) << "letting go of Up moves into the list";

    Key(Engine::KeyCode::UpArrow); // to the older line
    ASSERT_TRUE(List(view).IsFocused());
    // In the list, Return only copies the entry into the line and gives the focus back. It takes
    // the second Return, now in the field, to run it.
    Key(Engine::KeyCode::Return);
    EXPECT_FALSE(List(view).IsShown());
    EXPECT_EQ(field.GetText(), "timescale 2");
    EXPECT_TRUE(field.IsFocused());
    // The caret stands at the end, so further typing adds to the picked command.
    EXPECT_EQ(field.CaretPosition(), field.CharacterCount());
    Key(Engine::KeyCode::Return);
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0);

    Key(Engine::KeyCode::UpArrow);
    ASSERT_TRUE(List(view).IsFocused());
    Key(Engine::KeyCode::Escape);
    EXPECT_TRUE(field.IsFocused()) << "Escape in the list goes back to the line";
}

TEST_F(TolvConsoleViewTest, TypingSuggestsCommandsThenTheirArguments) {
    TolvConsoleView& view = Opened();
    Engine::Ui::InputField& field = Field(view);
    Type("cu");
    EXPECT_THAT(Texts(List(view)),
                ElementsAre("add_currency", "remove_currency", "infinite_currency"))
        << "ids that contain the text, in registration order";
    // Picking a command writes its id and a space. The space ends the id, so the next suggestions
    // are for the first argument.
    List(view).Entries()[0]->Press();
    EXPECT_EQ(field.GetText(), "add_currency ");
    Frame();
    EXPECT_THAT(Texts(List(view)), ElementsAre("gold", "gems")) << "the currency ids";
    Type("go");
    EXPECT_THAT(Texts(List(view)), ElementsAre("gold"));
    Type("ld");
    EXPECT_FALSE(List(view).IsShown()) << "no list while the one suggestion is what is typed";
    Type(" 100");
    Key(Engine::KeyCode::Return);
    // The fixture starts with 50 gold, and the typed command adds 100.
    EXPECT_EQ(Gold(), 150);

    Type("help");
    EXPECT_FALSE(List(view).IsShown()) << "an exact id suggests nothing";
    Type(" ");
    // The argument of help is itself a command id. Five entries are one full page: four ids and
    // the "..." that leads on.
    EXPECT_EQ(Texts(List(view)).size(), 5u) << "every id, a page at a time";
}

TEST_F(TolvConsoleViewTest, QuickAccessAlwaysOpensOnDefault) {
    // The settings have to be written before Opened(), which starts the console.
    WriteSettings(R"({"commandAliases": [
        {"name": "Rich", "command": "add_currency gold 1000", "category": "Cheats"}]})");
    TolvConsoleView& view = Opened();
    QuickAccessMenuView& menu = *view.quickAccessMenuView.Get();
    // Reads the methods list afresh at each call, because choosing another category refills it.
    const auto labels = [&] {
        std::vector<std::string> texts;
        UIListController& methods = *menu.methodsList.Get();
        for (int i = 0; i < methods.Length(); ++i) {
            texts.push_back(methods.Item(i)->GetComponent<QuickAccessMethodView>()->Label());
        }
        return texts;
    };
    const auto category = [&](int i) {
        return menu.categoriesList.Get()->Item(i)->GetComponent<QuickAccessCategoryView>();
    };

    view.OpenQuickAccess();
    EXPECT_TRUE(menu.IsShown());
    EXPECT_FALSE(view.rootPanel.Get()->IsActiveSelf());
    EXPECT_EQ(menu.CurrentCategory(), "Default");
    EXPECT_THAT(labels(), ElementsAre("OpenDebugPanel"));
    // Asserted, not merely expected, because category(1) is dereferenced next.
    ASSERT_EQ(menu.categoriesList.Get()->Length(), 2);
    EXPECT_EQ(category(1)->Title(), "Cheats");

    category(1)->Click();
    EXPECT_EQ(menu.CurrentCategory(), "Cheats");
    EXPECT_EQ(category(1)->titleText.Get()->color, category(1)->selectedTitleColor);
    EXPECT_EQ(category(0)->titleText.Get()->color, category(0)->unselectedTitleColor);
    EXPECT_THAT(labels(), ElementsAre("Rich"));
    // Clicking an alias runs its command: 50 + 1000 = 1050 gold.
    menu.methodsList.Get()->Item(0)->GetComponent<QuickAccessMethodView>()->Click();
    EXPECT_EQ(Gold(), 1050);

    // Hidden while "Cheats" is chosen, so that the second opening shows the choice is not kept.
    menu.Hide();
    EXPECT_TRUE(view.rootPanel.Get()->IsActiveSelf());
    view.OpenQuickAccess();
    EXPECT_EQ(menu.CurrentCategory(), "Default");
    EXPECT_THAT(labels(), ElementsAre("OpenDebugPanel"));
    EXPECT_EQ(menu.categoriesList.Get()->Length(), 2) << "the buttons are reused, not added";
}

TEST_F(TolvConsoleViewTest, TheLogShowsTheLastLinesWhileShown) {
    TolvConsoleView& view = Opened();
    TolvConsole::Logger().Clear();
    for (int i = 1; i <= 100; ++i) {
        TolvConsole::Logger().Log("line " + std::to_string(i));
    }
    const std::string& shown = view.content.Get()->GetText();
    // The last 60 of the 100 lines are shown, 41 to 100. No frame passes between logging and
    // reading: a shown view follows the log at once.
    EXPECT_TRUE(shown.starts_with("line 41\n")) << shown.substr(0, 20);
    EXPECT_TRUE(shown.ends_with("line 100\n"));
    EXPECT_EQ(TolvConsole::Logger().Content().substr(0, 7), "line 1\n") << "the buffer stays whole";

    // A hidden view leaves its text as it was; Show() brings in what was logged meanwhile.
    view.Hide();
    TolvConsole::Logger().Log("while hidden");
    EXPECT_TRUE(view.content.Get()->GetText().ends_with("line 100\n"));
    view.Show();
    EXPECT_TRUE(view.content.Get()->GetText().ends_with("while hidden\n"));
}

TEST(TolvConsoleViewTail, ALongLineIsCutAtTheByteLimitFromTheNextLine) {
    const std::string longLine(TolvConsoleView::Constants::VISIBLE_BYTES * 2, 'x');
    // The last VISIBLE_BYTES bytes are x's and the final newline. The only line start after the
    // cut would be the end of the text, which would leave nothing to show, so the tail keeps the
    // full limit.
    EXPECT_EQ(TolvConsoleView::VisibleTail("short\n" + longLine + "\n").size(),
              TolvConsoleView::Constants::VISIBLE_BYTES)
        << "no line starts inside the limit: cut inside the long one";
    // Here the cut also falls among the x's, but a line starts after it, so the rest of the long
    // line is dropped.
    EXPECT_EQ(TolvConsoleView::VisibleTail(longLine + "\na\nb\n"), "a\nb\n");
    EXPECT_EQ(TolvConsoleView::VisibleTail(""), "");
    EXPECT_EQ(TolvConsoleView::VisibleTail("one"), "one");
}

} // namespace
} // namespace ConsoleTest
