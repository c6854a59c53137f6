// Running command lines: the built-in commands, the game's commands and properties, argument
// reading in any locale, the history, completion queries and quick-access entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>

#include "dev_tools/console/TolvConsoleView.h"
#include "dev_tools/console/TolvDebugPanel.h"
#include "gameplay/game/Game.h"
#include "screens/flying_objects/NewAreaTextFlyingObject.h"
#include "tests/dev_tools/console/ConsoleFixture.h"

namespace ConsoleTest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class TolvConsoleTest : public ConsoleFixture {};

const std::string RED_INVALID = "<color=red>Invalid parameters</color>";

// Without Started() no commands are registered, so even help is unknown. The line is still echoed
// after "] ", and the longest id length is 0.
TEST_F(TolvConsoleTest, BeforeInitialiseEveryLineIsAnInvalidCommand) {
    EXPECT_THAT(Run("help"), ElementsAre("] help", "<color=red>Invalid command</color>"));
    EXPECT_EQ(TolvConsole::Instance().MaxIdLength(), 0);
}

TEST_F(TolvConsoleTest, HelpExplainsItselfAndCommandsAndProperties) {
    Started();
    // Help without its argument fails like other commands with wrong parameters, and the answer is
    // help's own description and usage. The empty last entry is a blank line in the log.
    EXPECT_THAT(Run("help"),
                ElementsAre("] help", RED_INVALID,
                            "Description: Command to provide more information about other "
                            "commands.",
                            "Usage: help <cmd:std::string> ", "cmd: Command ID", ""));
    EXPECT_THAT(Run("help nobody"),
                ElementsAre("] help nobody", "<color=red>Cannot find command 'nobody'</color>"));
    EXPECT_THAT(
        Run("help cmdlist"),
        ElementsAre("] help cmdlist", "Description: Shows all commands", "Usage: cmdlist "));
    EXPECT_THAT(Run("help timescale"),
                ElementsAre("] help timescale", "timescale", "Usage: timescale <float>", ""));
}

TEST_F(TolvConsoleTest, UnreadableAmountsAreInvalidAndChangeNothing) {
    Started();
    // Each line is refused as a whole: words that aren't finite numbers, a decimal comma, digits
    // followed by letters, one argument too few and one too many. The command's usage is shown
    // each time.
    for (const char* line :
         {"add_currency gold abc", "add_currency gold nan", "add_currency gold inf",
          "add_currency gold -infinity", "add_currency gold 1,5", "add_currency gold 12abc",
          "add_currency gold", "add_currency gold 1 2"}) {
        EXPECT_THAT(Run(line),
                    ElementsAre(std::string("] ") + line, RED_INVALID, "Description: ",
                                "Usage: add_currency <currencyId:std::string> <amount:double> "))
            << line;
    }
    EXPECT_EQ(Gold(), 50);

    EXPECT_THAT(Run("add_currency gold 100"), ElementsAre("] add_currency gold 100"));
    EXPECT_EQ(Gold(), 150);
    // A leading plus is accepted. 150 - 25.5 = 124.5 is exact in a double, so the result can be
    // compared for equality.
    EXPECT_THAT(Run("remove_currency gold +25.5"), ElementsAre("] remove_currency gold +25.5"));
    EXPECT_EQ(Gold(), 124.5);
}

TEST_F(TolvConsoleTest, AFailingCommandIsReportedAndTheConsoleGoesOn) {
    Started();
    // The fixture has no silver entity, so the command throws and the console turns the exception
    // into log lines.
    const auto lines = Run("add_currency silver 5");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "<color=red>Execution failed</color>");
    EXPECT_THAT(lines[2], ::testing::StartsWith("<color=red>std::invalid_argument: "));
    EXPECT_THAT(lines[2], ::testing::HasSubstr("silver"));
    // The closing tag sits here because the exception text and this line form one red block,
    // opened in lines[2] and split at its line break.
    EXPECT_EQ(lines[3], "  at console command 'add_currency'</color>");
    EXPECT_THAT(Run("add_currency gold 1"), ElementsAre("] add_currency gold 1"));
    EXPECT_EQ(Gold(), 51);
}

// A locale whose numbers use a decimal comma, as a player's device may have.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(TolvConsoleTest, TimescaleReadsAndPrintsTheSameInEveryLocale) {
    Started();
    // The locale object owns the facet passed with new and deletes it. The old global locale is
    // kept for the end of the test.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_THAT(Run("timescale 0.5"), ElementsAre("] timescale 0.5"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5);
    EXPECT_THAT(Run("timescale"), ElementsAre("] timescale", "timescale: 0.5"));
    // Two arguments don't fit a setter, so the line is treated as a question: the value is printed
    // and stays 0.5.
    EXPECT_THAT(Run("timescale 1 2"), ElementsAre("] timescale 1 2", "timescale: 0.5"));
    EXPECT_THAT(Run("cmdlist"), Contains("timescale         : 0.5"));
    for (const char* line : {"timescale nan", "timescale inf", "timescale 0,25"}) {
        EXPECT_THAT(Run(line), ElementsAre(std::string("] ") + line, RED_INVALID, "timescale",
                                           "Usage: timescale <float>", ""));
    }
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5);
    // The checks above are non-fatal, so a failed one doesn't return early and leave the comma
    // locale in place for later tests.
    std::locale::global(previous);
}

TEST_F(TolvConsoleTest, PlayerLevelRefusesLevelsBelowOne) {
    Started();
    // Zero is below the lowest level, the second is the smallest 64-bit integer, the third is
    // larger than a 64-bit integer can hold, and 2.5 is not whole. All four are refused in the
    // same way and the level stays at 1.
    for (const char* line : {"player_level 0", "player_level -9223372036854775808",
                             "player_level 99999999999999999999", "player_level 2.5"}) {
        EXPECT_THAT(Run(line), Contains(RED_INVALID)) << line;
    }
    EXPECT_EQ(meta().playerLevel()->currentLevel, 1);
    EXPECT_THAT(Run("player_level 4"), ElementsAre("] player_level 4"));
    EXPECT_EQ(meta().playerLevel()->currentLevel, 4);
    EXPECT_THAT(Run("player_level"), ElementsAre("] player_level", "player_level: 4"));
}

TEST_F(TolvConsoleTest, CmdListPadsIdsToTheLongestDeclaredOneAndAliasesAreNotCounted) {
    WriteSettings(R"({"commandAliases": [
        {"name": "Slow", "command": "timescale 0.25", "aliasCommand": "slow_motion_for_testing_only"}]})");
    TolvConsole& console = Started();
    // The width is 17, the length of infinite_currency, so "help" gets 13 blanks before the
    // separator. The alias has 28 characters and is printed in full, past the column, without
    // widening the list for the other ids.
    const int width = console.MaxIdLength();
    EXPECT_EQ(width, static_cast<int>(std::string("infinite_currency").size()));
    const auto lines = Run("cmdlist");
    EXPECT_THAT(lines, Contains("help              : cmd"));
    EXPECT_THAT(lines, Contains("infinite_currency : cmd"));
    EXPECT_THAT(lines, Contains("slow_motion_for_testing_only : cmd"));
    EXPECT_THAT(lines, Contains("player_level      : 1"));
    for (const std::string& line : lines) {
        // Left out of the column check: the echoed line, blank lines and the alias, which runs
        // past the width.
        if (line.starts_with("]") || line.empty() || line.starts_with("slow_motion")) {
            continue;
        }
        EXPECT_EQ(line.substr(static_cast<std::size_t>(width), 3), " : ") << line;
    }
    Run("slow_motion_for_testing_only");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.25);
}

TEST_F(TolvConsoleTest, TheShippedTableDeclaresEachIdOnce) {
    TolvConsole& console = Started();
    std::vector<std::string> ids;
    for (const Command& command : console.Commands()) {
        ids.push_back(command.id);
    }
    // Order matters as well as content: completion results come out in this same order.
    EXPECT_THAT(ids, ElementsAre("help", "cmdlist", "clear_history", "print", "clear", "snapshot",
                                 "safe_area", "add_currency", "remove_currency",
                                 "infinite_currency", "reset_game", "new_area_text", "generic",
                                 "dialogue_test", "disable_tutorial", "debug_panel"));
    ASSERT_EQ(console.Properties().size(), 2u);
    EXPECT_EQ(console.Properties()[0].id, "player_level");
    EXPECT_EQ(console.Properties()[1].id, "timescale");
}

TEST_F(TolvConsoleTest, AnIdDeclaredTwiceStopsInitialise) {
    TolvConsoleTable table;
    auto& module = table.AddModule("Tolv.Test");
    module.Command(
        "twice", +[] {});
    module.Command(
        "twice", +[] {});
    module.Property<float>("later", &Game::Timescale, &Game::SetTimescale);
    EXPECT_THROW(TolvConsole::Instance().Initialize(table), std::logic_error);
    // Initialize stops at the clash, and the property declared after it isn't registered.
    EXPECT_EQ(TolvConsole::Instance().FindProperty("later"), nullptr);

    TolvConsole::DestroyInstance();
    WriteSettings(
        R"({"commandAliases": [{"name": "x", "command": "clear", "aliasCommand": "help"}]})");
    // The table is empty, so the id the alias collides with is one the console brings itself.
    EXPECT_THROW(TolvConsole::Instance().Initialize({}), std::logic_error)
        << "an alias may not take a declared id";
}

TEST_F(TolvConsoleTest, OnlyTheFrameworksAndTheGamesModulesAreRead) {
    TolvConsoleTable table;
    // Both modules register in the same way; the name decides. ThirdParty is skipped without an
    // error, and its command simply can't be found.
    table.AddModule("ThirdParty")
        .Command(
            "foreign", +[] {});
    table.AddModule("Game").Command(
        "ours", +[] {});
    TolvConsole::Instance().Initialize(table);
    EXPECT_EQ(TolvConsole::Instance().FindCommand("foreign"), nullptr);
    EXPECT_NE(TolvConsole::Instance().FindCommand("ours"), nullptr);
}

TEST_F(TolvConsoleTest, ABlankLineLogsABracketAndIsNotRemembered) {
    Started();
    // Blanks count as an empty line. Its echo is a bare bracket, without the blank that follows it
    // for other lines, and nothing is written to the preferences.
    EXPECT_THAT(Run("   "), ElementsAre("]"));
    EXPECT_THAT(Run(""), ElementsAre("]"));
    EXPECT_THAT(TolvConsole::Instance().GetHistory(), IsEmpty());
    EXPECT_FALSE(Engine::PlayerPrefs::Shared().HasKey(TolvConsole::Constants::HISTORY_KEY));
}

TEST_F(TolvConsoleTest, HistoryKeepsTwentyTrimmedLinesNewestFirstAndIsStored) {
    TolvConsole& console = Started();
    // One line more than the history holds, each with blanks around it. After line21 the list runs
    // from line21 down to line2; line1 has been pushed out.
    for (int i = 1; i <= 21; ++i) {
        console.Execute("  print line" + std::to_string(i) + " ");
    }
    ASSERT_EQ(console.GetHistory().size(), 20u);
    EXPECT_EQ(console.GetHistory().front(), "print line21");
    EXPECT_EQ(console.GetHistory().back(), "print line2") << "the oldest went";
    // Running a line again moves it to the front and removes its older copy, so the list doesn't
    // fill up with repeats.
    console.Execute("print line5");
    EXPECT_EQ(console.GetHistory().front(), "print line5");
    EXPECT_EQ(std::count(console.GetHistory().begin(), console.GetHistory().end(), "print line5"),
              1);

    // What was stored comes back in a new run.
    Engine::PlayerPrefs stored(Engine::PlayerPrefs::Shared().FilePath());
    // Read through a second PlayerPrefs on the same file, so this sees what reached the disk and
    // not what the shared one holds in memory.
    const std::string text = stored.GetString(TolvConsole::Constants::HISTORY_KEY);
    // The list is stored as JSON, newest first. The 30 characters are the bracket, 13 and 14 for
    // the two quoted lines, and a comma after each.
    EXPECT_EQ(text.substr(0, 30), R"(["print line5","print line21",)");
    const std::vector<std::string> before = console.GetHistory();
    GameConsole::Stop();
    EXPECT_EQ(Started().GetHistory(), before);

    // A line joins the history after it has run, so clearing takes the earlier lines but not this
    // one.
    Run("clear_history");
    EXPECT_THAT(TolvConsole::Instance().GetHistory(), ElementsAre("clear_history"))
        << "the line that cleared it is remembered like any other";
    TolvConsole::ClearCommandHistory();
    EXPECT_THAT(TolvConsole::Instance().GetHistory(), IsEmpty());
    EXPECT_EQ(Engine::PlayerPrefs::Shared().GetString(TolvConsole::Constants::HISTORY_KEY), "[]");
}

TEST_F(TolvConsoleTest, ALineRunWhileQuittingIsNotStored) {
    TolvConsole& console = Started();
    console.Execute("print before");
    driver.Quit(); // as "reset_game" does once it has deleted everything stored
    Engine::PlayerPrefs::Shared().DeleteAll();
    // Once the driver is quitting, a line goes neither to memory nor to the preferences. Otherwise
    // this one would write the deleted history back.
    console.Execute("print after");
    EXPECT_THAT(console.GetHistory(), ElementsAre("print before"));
    EXPECT_FALSE(Engine::PlayerPrefs::Shared().HasKey(TolvConsole::Constants::HISTORY_KEY));
}

TEST_F(TolvConsoleTest, AStoredHistoryThatIsNotAListOfTextsKeepsWhatIsValid) {
    std::string longList = "[";
    // Twenty-five entries, more than the limit; loading keeps the first twenty, "0" to "19", which
    // count as the newest because the list is stored newest first.
    for (int i = 0; i < 25; ++i) {
        longList += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\"";
    }
    longList += "]";
    struct Case {
        std::string stored;
        std::vector<std::string> history;
    };
    // Text that isn't a JSON array gives an empty history, and inside an array the entries that
    // aren't strings are skipped: of five entries, a and c remain.
    const Case cases[] = {
        {"not json", {}},
        {R"({"a": "b"})", {}},
        {"\"text\"", {}},
        {R"(["a", 3, null, ["b"], "c"])", {"a", "c"}},
        {"[", {}},
        {longList, {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                    "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
    };
    for (const Case& c : cases) {
        // History is loaded at start-up, so the console is stopped before the stored text is
        // swapped.
        GameConsole::Stop();
        Engine::PlayerPrefs::Shared().SetString(TolvConsole::Constants::HISTORY_KEY, c.stored);
        EXPECT_NO_THROW(Started());
        EXPECT_EQ(TolvConsole::Instance().GetHistory(), c.history) << c.stored;
    }
}

TEST_F(TolvConsoleTest, CompletionQueries) {
    TolvConsole& console = Started();
    // The query matches anywhere in an id, not just at its start, and results keep the order of
    // declaration.
    EXPECT_THAT(console.GetCommands("currency"),
                ElementsAre("add_currency", "remove_currency", "infinite_currency"));
    EXPECT_THAT(console.GetCommands("clear"), ElementsAre("clear_history", "clear"));
    EXPECT_THAT(console.GetCommands("l"),
                ElementsAre("help", "cmdlist", "clear_history", "clear", "dialogue_test",
                            "disable_tutorial", "debug_panel", "player_level", "timescale"))
        << "commands first, then properties";
    EXPECT_THAT(console.GetCommands("Help"), IsEmpty()) << "ids are case-sensitive";
    const std::vector<std::string> every = console.GetCommands("");
    EXPECT_EQ(every.size(), console.Commands().size() + console.Properties().size());
    EXPECT_EQ(every.back(), "timescale");

    EXPECT_EQ(console.GetParameterAutoComplete("help", 0, ""), every);
    // Both ids come from the fixture's currency entities. The typed text may also match inside an
    // id, as "ol" does in gold.
    EXPECT_THAT(console.GetParameterAutoComplete("add_currency", 0, "g"),
                ElementsAre("gold", "gems"));
    EXPECT_THAT(console.GetParameterAutoComplete("infinite_currency", 0, "ol"),
                ElementsAre("gold"));
    // No suggestions, and no failure, for a parameter without a list, an index past the last
    // parameter, a property and an unknown id.
    EXPECT_THAT(console.GetParameterAutoComplete("add_currency", 1, ""), IsEmpty());
    EXPECT_THAT(console.GetParameterAutoComplete("add_currency", 7, ""), IsEmpty());
    EXPECT_THAT(console.GetParameterAutoComplete("timescale", 0, ""), IsEmpty());
    EXPECT_THAT(console.GetParameterAutoComplete("nobody", 0, ""), IsEmpty());
}

TEST_F(TolvConsoleTest, QuickAccessEntriesByCategoryAndPriority) {
    // A missing category and an empty one both end up in Default, so Slow and Fast share it with
    // the entry that opens the debug panel.
    WriteSettings(R"({"commandAliases": [
        {"name": "Slow", "command": "timescale 0.25"},
        {"name": "Rich", "command": "add_currency gold 1000", "category": "Cheats"},
        {"name": "Fast", "command": "timescale 4", "category": ""}]})");
    TolvConsole& console = Started();
    EXPECT_THAT(console.GetQuickAccessCategories(), ElementsAre("Default", "Cheats"));
    std::vector<std::string> names;
    for (const QuickAccess& entry : console.GetQuickAccesses("Default")) {
        names.push_back(entry.Name());
    }
    EXPECT_THAT(names, ElementsAre("OpenDebugPanel", "Slow", "Fast"));
    EXPECT_THAT(console.GetQuickAccesses("Nowhere"), IsEmpty());

    // 50 + 1000 = 1050. The three calls after it name an index or category that doesn't exist and
    // change nothing.
    console.ExecuteQuickAccess("Cheats", 0);
    EXPECT_EQ(Gold(), 1050);
    console.ExecuteQuickAccess("Cheats", 1);
    console.ExecuteQuickAccess("Cheats", -1);
    console.ExecuteQuickAccess("Nowhere", 0);
    EXPECT_EQ(Gold(), 1050);
    console.ExecuteQuickAccess("Default", 2);
    EXPECT_EQ(Engine::Time::TimeScale(), 4.0);
}

TEST_F(TolvConsoleTest, DefaultSettingsGiveOneQuickAccessEntryThatOpensTheDebugPanel) {
    TolvConsole& console = Started();
    ASSERT_THAT(console.GetQuickAccessCategories(), ElementsAre("Default"));
    ASSERT_EQ(console.GetQuickAccesses("Default").size(), 1u);
    // The console is shown first, so that the entry can be seen to hide it as well as open the
    // panel.
    console.Toggle();
    ASSERT_TRUE(console.View()->IsActive());
    console.ExecuteQuickAccess("Default", 0);
    EXPECT_FALSE(console.View()->IsActive()) << "the console hides";
    ASSERT_NE(TolvDebugPanel::Current(), nullptr);
    EXPECT_TRUE(TolvDebugPanel::Current()->IsShown());
    TolvDebugPanel::Current()->Close();
    EXPECT_FALSE(TolvDebugPanel::Current()->IsShown());
}

TEST_F(TolvConsoleTest, TheBannerCommandTogglesTheConsole) {
    TolvConsole& console = Started();
    Run("new_area_text");
    ASSERT_NE(console.View(), nullptr);
    EXPECT_TRUE(console.View()->IsActive());
    GameConsole::Stop();
    NewAreaTextFlyingObject::Text(); // no console: nothing to toggle, nothing breaks
}

TEST_F(TolvConsoleTest, PrintWritesToTheEngineLogAndClearEmptiesTheBuffer) {
    // Bit 4 lets information through. The print command writes to the engine log, and its text
    // gets into the buffer by way of that mask: first the engine's header line, then the text.
    WriteSettings(R"({"engineLogTypes": 4})");
    Started();
    EXPECT_THAT(
        Run("print \"hello there\""),
        ElementsAre("] print \"hello there\"", ::testing::StartsWith("[Engine] ["), "hello there"));
    // Not even the echoed line remains, since it was logged before clear emptied the buffer.
    EXPECT_THAT(Run("clear"), IsEmpty());
}

} // namespace
} // namespace ConsoleTest
