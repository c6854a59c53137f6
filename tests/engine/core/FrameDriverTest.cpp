/*
 * Drives frames by hand with fixed time steps and checks what happens within them. Hooks and
 * routines append to a trace, which shows the order of the phases and of the hooks inside one
 * phase. The clock decides how many fixed steps a frame owes, and the static Time functions read
 * from the current driver. A hook lasts as long as its subscription, which is why the tests keep
 * the returned handles.
 */
#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// The coroutine stores a reference, not a copy, so the vector must exist whenever the routine is
// resumed. Waiting comes first, so starting it adds nothing to the trace.
Routine Tracer(std::vector<std::string>& trace) {
    while (true) {
        co_await NextFrame{};
        trace.push_back("routine");
    }
}

Routine EndTracer(std::vector<std::string>& trace) {
    while (true) {
        co_await WaitForEndOfFrame{};
        trace.push_back("end of frame");
    }
}

TEST(FrameDriverTests, StepRunsThePhasesInOrder) {
    FrameDriver driver;
    driver.GetClock().SetFixedDeltaTime(0.1);
    std::vector<std::string> trace;
    auto input = driver.AddHook(FramePhase::Input, [&] { trace.push_back("input"); });
    auto fixed = driver.AddHook(FramePhase::FixedUpdate, [&] { trace.push_back("fixed"); });
    // Added before the Update hook on purpose: the phase, not the order of adding, must decide
    // which runs first.
    auto late = driver.AddHook(FramePhase::LateUpdate, [&] { trace.push_back("late"); });
    auto update = driver.AddHook(FramePhase::Update, [&] { trace.push_back("update"); });
    auto render = driver.AddHook(FramePhase::Render, [&] { trace.push_back("render"); });
    driver.Routines().Start(Tracer(trace));
    driver.Routines().Start(EndTracer(trace));

    // 0.2 s at a fixed step of 0.1 s owes two fixed steps, which run before the single update.
    driver.Step(0.2);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "fixed", "fixed", "update", "routine",
                                               "late", "render", "end of frame"}));
}

TEST(FrameDriverTests, HooksRunByOrderThenByAdditionAndStopWithTheirSubscription) {
    FrameDriver driver;
    std::vector<std::string> trace;
    Subscription second;
    auto b = driver.AddHook(FramePhase::Update, [&] { trace.push_back("b"); });
    auto a = driver.AddHook(
        FramePhase::Update,
        [&] {
            trace.push_back("a");
            // Ends the hook "c" before its turn in the same step, so "c" does not appear in either
            // trace.
            second.Reset();
        },
        -1);
    second = driver.AddHook(FramePhase::Update, [&] { trace.push_back("c"); });
    Subscription added;
    auto adder = driver.AddHook(FramePhase::Update, [&] {
        if (!added.Connected()) {
            // A hook added while its phase is running waits for the next step. The Connected check
            // keeps the second step from adding it again.
            added = driver.AddHook(FramePhase::Update, [&] { trace.push_back("added"); });
        }
    });
    driver.Step(0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    trace.clear();
    driver.Step(0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "added"}));
}

TEST(FrameDriverTests, ClockCountsFramesScalesTimeAndOwesFixedSteps) {
    FrameDriver driver;
    Clock& clock = driver.GetClock();
    // Makes real time follow the steps instead of the wall clock, so it can be compared exactly
    // below.
    clock.SetRealTimeMode(Clock::RealTimeMode::Stepped);
    int fixedSteps = 0;
    auto fixed = driver.AddHook(FramePhase::FixedUpdate, [&] { ++fixedSteps; });
    EXPECT_EQ(Time::FrameCount(), 0);
    driver.StepFrames(5, 0.01); // 0.05 s: two fixed steps of 0.02
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_EQ(fixedSteps, 2);
    clock.SetTimeScale(0.5);
    driver.Step(1.0);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.55);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.05);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.05);
    // Fixed steps follow scaled time: 0.01 s was left over and 0.5 s is added, so 0.51 / 0.02
    // gives 25 more on top of the first 2.
    EXPECT_EQ(fixedSteps, 27);
    clock.SetTimeScale(-3);
    // A negative scale is held at 0, so time cannot run backwards.
    EXPECT_EQ(clock.TimeScale(), 0);
}

TEST(FrameDriverTests, CurrentDriverIsTheLatestAlive) {
    FrameDriver outer;
    outer.Step(0.1);
    {
        FrameDriver inner;
        EXPECT_EQ(FrameDriver::Current(), &inner);
        EXPECT_EQ(Time::FrameCount(), 0);
    }
    EXPECT_EQ(FrameDriver::Current(), &outer);
    EXPECT_EQ(Time::FrameCount(), 1);

    // Destroyed out of order: the current one is always a driver still alive.
    auto first = std::make_unique<FrameDriver>();
    auto second = std::make_unique<FrameDriver>();
    // The older of the two goes first, which must not disturb the newer one that is current.
    first.reset();
    EXPECT_EQ(FrameDriver::Current(), second.get());
    second.reset();
    EXPECT_EQ(FrameDriver::Current(), &outer);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST(FrameDriverTests, ApplicationStateChangesAreAnnouncedOnce) {
    FrameDriver driver;
    std::vector<std::string> trace;
    auto p =
        driver.pauseChanged.Subscribe([&](bool v) { trace.push_back(v ? "paused" : "resumed"); });
    auto f = driver.focusChanged.Subscribe([&](bool v) { trace.push_back(v ? "focus" : "blur"); });
    auto q = driver.quitting.Subscribe([&] { trace.push_back("quit"); });
    driver.SetPaused(true);
    // No change of state, so no announcement; the second Quit below is silent in the same way.
    driver.SetPaused(true);
    driver.SetFocused(false);
    driver.SetPaused(false);
    driver.Quit();
    driver.Quit();
    EXPECT_EQ(trace, (std::vector<std::string>{"paused", "blur", "resumed", "quit"}));
}

} // namespace
