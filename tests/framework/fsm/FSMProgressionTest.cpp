/*
 * Follows the start-up machine with an FSMProgression and records each (current, max) pair it
 * announces. The maximum is the number of registered states, while the current value grows by one
 * with each state change and adds the fraction reported by the current state. Most tests first set
 * how a state behaves, then call Start, which runs the machine through to its end before it
 * returns, so the reports can be checked at once.
 */
#include "StartupMachine.h"

#include "framework/fsm/FSMProgression.h"

#include "engine/core/FrameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace StartupMachineFixture;
using Report = std::pair<float, float>;

/// The start-up machine with its eight counted states (all but Failed) and a recorder.
class FSMProgressionTests : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so trace, machine and progression must stay
    // declared in that order, each being needed by the next.
    FSMProgressionTests() : machine(trace), progression(machine.fsm) {
        for (Startup id : ALL) {
            if (id != Startup::Failed) {
                progression.RegisterState(id);
            }
        }
        subscription = progression.OnProgression.Subscribe(
            [this](const auto& sender, const FSMProgressionEventArgs& e) {
                EXPECT_EQ(&sender, &progression);
                reports.emplace_back(e.current, e.max);
            });
    }

    Engine::FrameDriver driver;
    std::vector<std::string> trace;
    StartupMachine machine;
    FSMProgression<Startup, Outcome> progression;
    std::vector<Report> reports;
    // Declared last, so it is destroyed first, before the reports that its handler writes to.
    Engine::Subscription subscription;
};

TEST_F(FSMProgressionTests, EachStateCountsAndAStateAddsItsOwnFraction) {
    machine.State(Startup::LoadUIScene).work = [](StepState& s) {
        s.Report(0.25f);
        s.Report(0.5f);
    };
    machine.fsm.Start();
    // LoadUIScene is the fourth state, so its reports of 0.25 and 0.5 show as 4.25 and 4.5. The
    // next state gives 5, not 5.5: the fraction belongs to the state and is not added to the
    // count.
    const std::vector<Report> expected{{1, 8},    {2, 8}, {3, 8}, {4, 8}, {4.25f, 8},
                                       {4.5f, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}};
    EXPECT_EQ(reports, expected);
    EXPECT_FLOAT_EQ(progression.CurrentProgression(), 8);
    EXPECT_FLOAT_EQ(progression.MaxProgression(), 8);
}

TEST_F(FSMProgressionTests, ADetourThroughFailedCountsPastTheMaximum) {
    machine.State(Startup::LoadConfigData).failNext = true;
    // Failed is not counted: its own progress is not reported.
    machine.State(Startup::Failed).work = [](StepState& s) { s.Report(0.9f); };
    // A state left behind reports nothing any more.
    machine.State(Startup::InitializeApp).Report(0.3f);
    machine.fsm.Start();
    // Five states up to LoadConfigData, then Failed, then seven from InitializeAppServices on make
    // 13 changes. Entering Failed adds one like any other state; only its own 0.9 is left out, and
    // so is the 0.3 sent before Start.
    ASSERT_EQ(reports.size(), 13u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i], Report(static_cast<float>(i + 1), 8)) << i;
    }
    EXPECT_EQ(reports[8], Report(9, 8));
    reports.clear();
    machine.State(Startup::InitializeApp).Report(0.3f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FSMProgressionTests, ACountedStateReEnteredReportsFromItsNewValue) {
    auto& services = machine.State(Startup::InitializeAppServices);
    machine.State(Startup::LoadConfigData).failNext = true;
    int entered = 0;
    services.work = [&entered](StepState& s) {
        if (++entered == 2) {
            // The state keeps its 0.25 from the first visit, so this reports 0.75. The second
            // visit is the seventh state change, which makes 7.75; the first was the second change
            // and made 2.25.
            s.Report(s.CurrentProgression() + 0.5f);
        } else {
            s.Report(0.25f);
        }
    };
    machine.fsm.Start();
    EXPECT_NE(std::find(reports.begin(), reports.end(), Report(2.25f, 8)), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), Report(7.75f, 8)), reports.end());
}

TEST_F(FSMProgressionTests, RegistrationErrorsLeaveTheMaximum) {
    // Registering a state twice and registering one the machine does not have fail with different
    // exceptions, and neither may raise the maximum, or progress could no longer reach it.
    EXPECT_THROW(progression.RegisterState(Startup::StartGame), std::invalid_argument);
    EXPECT_FLOAT_EQ(progression.MaxProgression(), 8);
    FSM<Startup, Outcome> empty;
    FSMProgression<Startup, Outcome> other(empty);
    EXPECT_THROW(other.RegisterState(Startup::StartGame), std::out_of_range);
    EXPECT_FLOAT_EQ(other.MaxProgression(), 0);
}

TEST_F(FSMProgressionTests, WithoutSubscribersTheCountStillAdvances) {
    // The count follows the machine itself, so a listener that arrives late still finds the right
    // value.
    subscription.Reset();
    machine.fsm.Start();
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(progression.CurrentProgression(), 8);
}

} // namespace
