/*
 * Tests the state machine in two ways: with the nine-state start-up machine, whose states send
 * events from inside their own entry, and with small machines of string ids whose states only
 * record. Both write enter and exit steps to one shared trace, so the order across states can be
 * compared as a whole. Dbg's information lines are captured beside it to check what the machine
 * logs. The cases cover nested moves, end transitions, late or missing states and what remains
 * after an error.
 */
#include "StartupMachine.h"

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "framework/debug/Dbg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StartupMachineFixture;
using Tolv::Framework::Utils::Dbg;

/// Information lines switched on so the machine's lines can be read, and switched off again.
class FSMTests : public ::testing::Test {
protected:
    // The machine logs its steps as information lines, which Dbg drops by default; without this
    // the captured log would stay empty.
    void SetUp() override { Dbg::SetLoggable(true); }
    void TearDown() override { Dbg::Reset(); }

    /// The machine's log lines without the frame and class prefix.
    std::vector<std::string> StateLines() const {
        std::vector<std::string> lines;
        for (const std::string& m : log.Messages()) {
            // Relies on each captured line holding the [FSM] mark. "[0] [FSM][InitializeApp]
            // Entering State" has it at position 4, so the text from position 9 is kept.
            lines.push_back(m.substr(m.find("[FSM]") + 5));
        }
        return lines;
    }

    Engine::FrameDriver driver;
    Engine::LogCapture log;
    std::vector<std::string> trace;
};

TEST_F(FSMTests, StartWalksTheWholeSuccessChainNestedAndEndsInsideStart) {
    StartupMachine machine(trace);
    std::vector<Startup> changes;
    int completed = 0;
    auto changed = machine.fsm.OnStateChanged.Subscribe(
        [&](const auto&, const StateChangedEventArgs<Startup>& args) {
            changes.push_back(args.state);
        });
    auto done = machine.fsm.OnCompleted.Subscribe([&](const auto& sender) {
        // The machine counts as stopped before the handlers run, so a handler can rely on
        // IsRunning being false.
        EXPECT_FALSE(sender.IsRunning());
        trace.push_back("completed");
        ++completed;
    });

    machine.fsm.Start();

    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(machine.fsm.IsRunning());
    EXPECT_EQ(machine.fsm.CurrentState(), Startup::StartGame);
    // Failed is the last entry of ALL and is not visited on the success path, hence the minus one.
    EXPECT_EQ(changes, (std::vector<Startup>(std::begin(ALL), std::end(ALL) - 1)));
    // Each state exits before the next enters; the code after each SendEvent runs once the whole
    // nested chain has returned, innermost first.
    const std::vector<std::string> expected{"enter InitializeApp",
                                            "exit InitializeApp",
                                            "enter InitializeAppServices",
                                            "exit InitializeAppServices",
                                            "enter InitializeGameServices",
                                            "exit InitializeGameServices",
                                            "enter LoadUIScene",
                                            "exit LoadUIScene",
                                            "enter LoadConfigData",
                                            "exit LoadConfigData",
                                            "enter LoadSaveData",
                                            "exit LoadSaveData",
                                            "enter LoadPlayerData",
                                            "exit LoadPlayerData",
                                            "enter StartGame",
                                            "exit StartGame",
                                            "completed",
                                            "after StartGame",
                                            "after LoadPlayerData",
                                            "after LoadSaveData",
                                            "after LoadConfigData",
                                            "after LoadUIScene",
                                            "after InitializeGameServices",
                                            "after InitializeAppServices",
                                            "after InitializeApp"};
    EXPECT_EQ(trace, expected);

    const auto lines = StateLines();
    ASSERT_EQ(lines.size(), 15u); // 8 entering lines, 7 exiting lines: the end transition logs none
    EXPECT_EQ(lines[0], "[InitializeApp] Entering State");
    EXPECT_EQ(lines[1], "[InitializeApp] Exiting State");
    EXPECT_EQ(lines[2], "[InitializeAppServices] Entering State");
    EXPECT_EQ(lines.back(), "[StartGame] Entering State");
    EXPECT_EQ(log.Messages().front(), "[0] [FSM][InitializeApp] Entering State");
}

TEST_F(FSMTests, FailFromAnyStateDetoursThroughFailedAndRunsAgain) {
    StartupMachine machine(trace);
    // The failure applies to one visit only; the second time LoadConfigData succeeds, otherwise
    // the machine would circle through Failed without end.
    machine.State(Startup::LoadConfigData).failNext = true;
    std::vector<Startup> changes;
    auto changed = machine.fsm.OnStateChanged.Subscribe(
        [&](const auto&, const StateChangedEventArgs<Startup>& args) {
            changes.push_back(args.state);
        });

    machine.fsm.Start();

    // Failed leads back to InitializeAppServices, not to the initial state, so InitializeApp
    // appears once and the four states after it twice.
    const std::vector<Startup> expected{Startup::InitializeApp,
                                        Startup::InitializeAppServices,
                                        Startup::InitializeGameServices,
                                        Startup::LoadUIScene,
                                        Startup::LoadConfigData,
                                        Startup::Failed,
                                        Startup::InitializeAppServices,
                                        Startup::InitializeGameServices,
                                        Startup::LoadUIScene,
                                        Startup::LoadConfigData,
                                        Startup::LoadSaveData,
                                        Startup::LoadPlayerData,
                                        Startup::StartGame};
    EXPECT_EQ(changes, expected);
    EXPECT_FALSE(machine.fsm.IsRunning());
}

TEST_F(FSMTests, AStepThatCannotFinishLeavesTheMachineInItsStateUntilAnEventArrives) {
    StartupMachine machine(trace);
    // Without an event from its own entry the state lets Start return early, as a step waiting for
    // outside work would.
    machine.State(Startup::LoadConfigData).sendOnEnter = false;
    machine.fsm.Start();
    EXPECT_TRUE(machine.fsm.IsRunning());
    EXPECT_EQ(machine.fsm.CurrentState(), Startup::LoadConfigData);

    log.Clear();
    machine.fsm.SendEvent(static_cast<Outcome>(7)); // no transition, no end transition
    EXPECT_EQ(machine.fsm.CurrentState(), Startup::LoadConfigData);
    EXPECT_EQ(log.Count(), 0u);

    // An event from outside resumes the chain: the remaining states run nested inside this one
    // call, and the machine has ended when it returns.
    machine.fsm.SendEvent(Outcome::Success);
    EXPECT_FALSE(machine.fsm.IsRunning());
    EXPECT_EQ(machine.fsm.CurrentState(), Startup::StartGame);
}

/// A state that only records, for the small machines below.
class Plain : public FSMState<std::string, std::string> {
public:
    // The trace is held by reference and belongs to the fixture, so all states of a test write to
    // the same list in the order they are called.
    Plain(std::string n, std::vector<std::string>& t) : name(std::move(n)), trace(t) {}
    void OnEnter() override { trace.push_back("enter " + name); }
    void OnExit() override { trace.push_back("exit " + name); }
    void Send(const std::string& e) { SendEvent(e); }
    std::string name;
    std::vector<std::string>& trace;
};

class SmallMachineTests : public FSMTests {
protected:
    Plain& Add(const std::string& id, bool initial = false) {
        auto state = std::make_unique<Plain>(id, trace);
        // Taken before the move, which leaves state empty. The machine owns the object from then
        // on, so the returned reference is valid only while the machine keeps the state. For a
        // duplicate id AddState throws and nothing is returned.
        Plain* raw = state.get();
        fsm.AddState(id, std::move(state), initial);
        return *raw;
    }
    // Destroyed before the base fixture's trace, which the states it owns refer to.
    FSM<std::string, std::string> fsm;
};

TEST_F(SmallMachineTests, AnyTransitionReachesOnlyStatesPresentAndGivesTheTargetASelfTransition) {
    Add("a", true);
    Add("x");
    // Copies the transition to the states present now, "a" and "x"; it is not a rule that later
    // states inherit. The target is included, which gives "x" a transition to itself.
    fsm.AddAnyTransition("reset", "x");
    Add("late");
    fsm.AddTransition("a", "go", "late");
    fsm.AddTransition("late", "back", "x");
    fsm.Start();
    fsm.SendEvent("go");
    fsm.SendEvent("reset"); // "late" was added after the any-state transition
    EXPECT_EQ(fsm.CurrentState(), "late");
    fsm.SendEvent("back");
    log.Clear();
    trace.clear();
    fsm.SendEvent("reset");
    // A self-transition is a full exit and entry, not a step that is skipped because the state
    // stays the same.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit x", "enter x"}));
    EXPECT_EQ(StateLines(), (std::vector<std::string>{"[x] Exiting State", "[x] Entering State"}));
}

TEST_F(SmallMachineTests, EndTransitionExitsWithoutALineAndALaterStartDoesNotExitAgain) {
    Add("a", true);
    Add("b");
    fsm.AddTransition("a", "next", "b");
    fsm.AddEndTransition("b", "next");
    // State "a" now has both kinds on "next". The ordinary transition is tried first, so the first
    // "next" moves to "b" and does not complete the machine.
    fsm.AddEndTransition("a", "next"); // the transition on the same event wins
    int completed = 0;
    fsm.OnCompleted.Add([&](const auto&) { ++completed; });
    fsm.Start();
    fsm.SendEvent("next");
    EXPECT_EQ(fsm.CurrentState(), "b");
    log.Clear();
    trace.clear();
    fsm.SendEvent("next");
    EXPECT_EQ(completed, 1);
    // The end transition calls OnExit but writes no log line, unlike a move between states.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit b"}));
    EXPECT_EQ(log.Count(), 0u);
    // Ended: an event still uses the transitions of the state it ended in.
    fsm.SendEvent("next");
    EXPECT_EQ(completed, 2);
    trace.clear();
    fsm.Start();
    // The machine is no longer running, so Start enters the initial state without leaving "b"
    // first; a second "exit b" would release that state's work twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a"}));
    EXPECT_EQ(StateLines().back(), "[a] Entering State");
}

TEST_F(SmallMachineTests, TransitionsFromStatesNotYetAddedAreDroppedForGood) {
    // A transition is stored with its source state. With no "a" yet there is nowhere to keep it,
    // and adding "a" later does not bring it back, so states must be added before their
    // transitions.
    fsm.AddTransition("a", "go", "b");
    fsm.AddEndTransition("a", "stop");
    Add("a", true);
    Add("b");
    fsm.Start();
    fsm.SendEvent("go");
    fsm.SendEvent("stop");
    // Neither event is known to "a", and unknown events are ignored without an exception, so a
    // wrong order of setup shows only as a machine that does not move.
    EXPECT_EQ(fsm.CurrentState(), "a");
    EXPECT_TRUE(fsm.IsRunning());
}

TEST_F(SmallMachineTests, DuplicatesAndMissingIdsAreErrors) {
    Add("a", true);
    EXPECT_THROW(Add("a"), std::invalid_argument);
    Add("b");
    fsm.AddTransition("a", "go", "b");
    // One event can lead to only one target per state; a second transition on "go" is refused even
    // though its target differs.
    EXPECT_THROW(fsm.AddTransition("a", "go", "a"), std::invalid_argument);
    // The any-state transition fails at "b"; "a", added before it, keeps what it received.
    fsm.AddTransition("b", "other", "a");
    EXPECT_THROW(fsm.AddAnyTransition("other", "b"), std::invalid_argument);
    // The two are "go" from above and "other" from the failed call, which is not undone.
    EXPECT_EQ(fsm.GetStateData("a").transitions.size(), 2u);
    EXPECT_THROW(fsm.GetState("missing"), std::out_of_range);

    // Before Start the current id is "" and no state has it.
    EXPECT_THROW(fsm.SendEvent("go"), std::out_of_range);

    // A transition to a state never added fails after the exit and the announcement.
    fsm.AddTransition("b", "lost", "nowhere");
    std::vector<std::string> announced;
    fsm.OnStateChanged.Add([&](const auto&, const auto& args) { announced.push_back(args.state); });
    fsm.Start();
    fsm.SendEvent("go");
    trace.clear();
    // Nothing is rolled back: "b" has been left, listeners have been told, and the current id
    // names a state that does not exist.
    EXPECT_THROW(fsm.SendEvent("lost"), std::out_of_range);
    EXPECT_EQ(trace, (std::vector<std::string>{"exit b"}));
    EXPECT_EQ(announced.back(), "nowhere");
    EXPECT_EQ(fsm.CurrentState(), "nowhere");

    // A duplicate added as initial fails, yet makes the state first added under it initial.
    EXPECT_THROW(Add("b", true), std::invalid_argument);
    EXPECT_EQ(fsm.InitialState(), "b");
}

TEST_F(SmallMachineTests, ADefaultIdStateMovesWithoutStartAndAStateBindsToItsLastMachine) {
    // An empty string is both this state's id and the current id before Start, so the lookup in
    // SendEvent succeeds. The machine is not running, so the state is left without an OnExit and
    // the trace holds only the entry of "b".
    Plain& unnamed = Add("");
    Add("b");
    fsm.AddTransition("", "go", "b");
    fsm.SendEvent("go");
    EXPECT_EQ(trace, (std::vector<std::string>{"enter b"}));
    EXPECT_EQ(unnamed.GetMachine(), &fsm);

    FSM<std::string, std::string> other;
    // Passed by reference, so the first machine still owns the state while its back pointer now
    // names the second. Events the state sends itself go to the machine it was added to last.
    other.AddState("only", unnamed);
    EXPECT_EQ(unnamed.GetMachine(), &other);
}

TEST_F(SmallMachineTests, SettingTheSameProgressionRaisesEveryTime) {
    Plain& a = Add("a", true);
    int raised = 0;
    a.ProgressionChanged.Add([&](const auto& sender) {
        EXPECT_EQ(&sender, &a);
        ++raised;
    });
    a.SetCurrentProgression(0.5f);
    a.SetCurrentProgression(0.5f);
    // The event marks each assignment, not each change, so a handler that cares about real changes
    // has to compare values itself.
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(a.CurrentProgression(), 0.5f);
}

} // namespace
