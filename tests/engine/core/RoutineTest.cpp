/*
 * Runs coroutine routines on a RoutineScheduler and checks in which frame each kind of wait
 * resumes, and how stopping, awaiting and exceptions carry over from one routine to another. The
 * small coroutines append to a string trace, so its order shows which code ran and when. Start
 * runs a routine up to its first wait, so entries made before that wait are in the trace before
 * any frame is stepped. Most tests advance frames through the fixture's FrameDriver; the stack and
 * destruction tests build their own Clock and scheduler.
 */
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// A power of two, so sums of frames are exact in binary: two frames make exactly 0.5 seconds, with
// no rounding that could push a wait into another frame.
constexpr double FRAME = 0.25;

class RoutineTests : public ::testing::Test {
protected:
    FrameDriver driver;
    // Bound to the driver's own scheduler, so it has to be declared after the driver: members are
    // initialized in order of declaration.
    RoutineScheduler& routines = driver.Routines();
    std::vector<std::string> trace;
};

// A reference parameter stays a reference in the coroutine frame, so the trace must outlive every
// resume.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("step1");
    co_await NextFrame{};
    trace.push_back("step2");
    co_await NextFrame{};
    trace.push_back("step3");
}

TEST_F(RoutineTests, FirstStepRunsInsideStartAndEachNextFrameWaitsOneFrame) {
    auto handle = routines.Start(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"step1"}));
    EXPECT_TRUE(handle.IsRunning());
    driver.Step(FRAME);
    EXPECT_EQ(trace.back(), "step2");
    driver.Step(FRAME);
    EXPECT_EQ(trace.back(), "step3");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(routines.Count(), 0u);
}

Routine WaitScaled(std::vector<std::string>& trace, double seconds) {
    co_await WaitForSeconds{seconds};
    trace.push_back("scaled");
}

Routine WaitUnscaled(std::vector<std::string>& trace, double seconds) {
    co_await WaitForUnscaledSeconds{seconds};
    trace.push_back("unscaled");
}

TEST_F(RoutineTests, ScaledSecondsStallAtTimeScaleZeroWhileUnscaledSecondsRunOn) {
    // The returned handles are dropped here, and both routines still run to their end: a handle
    // observes a routine and does not keep it alive.
    routines.Start(WaitScaled(trace, 0.5));
    routines.Start(WaitUnscaled(trace, 0.5));
    driver.GetClock().SetTimeScale(0);
    // Ten frames bring 2.5 unscaled seconds, well past the 0.5 waited for, but no scaled time at
    // all.
    driver.StepFrames(10, FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"unscaled"}));
    driver.GetClock().SetTimeScale(1);
    // Scaled time reaches 0.25 here, still short of 0.5; the second step below completes it.
    driver.Step(FRAME);
    EXPECT_EQ(trace.size(), 1u);
    driver.Step(FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTests, ZeroSecondsEndsInTheNextFrameNotInsideStart) {
    routines.Start(WaitScaled(trace, 0));
    EXPECT_TRUE(trace.empty());
    driver.Step(FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"scaled"}));
}

Routine EndOfFrames(std::vector<std::string>& trace, int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForEndOfFrame{};
        trace.push_back("end" + std::to_string(i));
    }
}

TEST_F(RoutineTests, EndOfFrameEndsAfterTheFrameAndAgainOnlyAtTheNextEnd) {
    auto hook = driver.AddHook(FramePhase::Update, [&] {
        trace.push_back("update");
        // True in the first step only, so the routine starts once, in the middle of a frame whose
        // end is still to come.
        if (driver.GetClock().FrameCount() == 1) {
            routines.Start(EndOfFrames(trace, 2));
        }
    });
    auto render = driver.AddHook(FramePhase::Render, [&] { trace.push_back("render"); });
    driver.Step(FRAME);
    driver.Step(FRAME);
    // The second wait begins while the first frame's end is being handled. Were it met by that
    // same end, "end1" would directly follow "end0" instead of the second "render".
    EXPECT_EQ(trace,
              (std::vector<std::string>{"update", "render", "end0", "update", "render", "end1"}));
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child start");
    co_await NextFrame{};
    trace.push_back("child end");
}

Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent start");
    co_await Child(trace);
    trace.push_back("parent end");
}

Routine Instant(std::vector<std::string>& trace) {
    trace.push_back("instant");
    co_return;
}

Routine ParentOfInstant(std::vector<std::string>& trace) {
    co_await Instant(trace);
    trace.push_back("after instant");
}

TEST_F(RoutineTests, AwaitingARoutineResumesWhenItEnds) {
    routines.Start(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    // One step is enough for both: the child's end resumes the parent within the same frame.
    driver.Step(FRAME);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));

    trace.clear();
    routines.Start(ParentOfInstant(trace));
    // The child never suspends, so the parent goes on inside Start without needing a frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"instant", "after instant"}));
}

Routine CountsTo(int& count) {
    ++count;
    co_return;
}

Routine ManyInstantChildren(int children, int& count) {
    for (int i = 0; i < children; ++i) {
        co_await CountsTo(count);
    }
    // Splits the count: the children are all counted inside Start, and the last increment comes
    // only with the next frame, giving 20001 in the end.
    co_await NextFrame{};
    ++count;
}

TEST(RoutineStackTests, AwaitingManyRoutinesThatEndAtOnceDoesNotDeepenTheStack) {
    // On a thread with a small stack, where a nested call for each such await would soon run
    // out of room; each one must go on within the same call instead.
    constexpr int CHILDREN = 20000;
    struct Outcome {
        int count = 0;
        bool running = true;
    } outcome;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // 512 KiB shared among 20000 children is about 26 bytes each, too little for even one nested
    // call per child.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
    pthread_t thread;
    // Captures nothing, as pthread_create needs a plain function pointer; the results travel back
    // through the argument.
    auto body = [](void* argument) -> void* {
        auto* result = static_cast<Outcome*>(argument);
        Clock clock;
        RoutineScheduler scheduler(clock);
        const RoutineHandle handle = scheduler.Start(ManyInstantChildren(CHILDREN, result->count));
        clock.BeginFrame(FRAME);
        scheduler.RunFrame();
        result->running = handle.IsRunning();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &outcome), 0);
    // The thread writes into this function's local, so it must have ended before the outcome is
    // read.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(outcome.count, CHILDREN + 1);
    EXPECT_FALSE(outcome.running);
}

// The name is taken by value so that the coroutine frame owns it; a reference to the caller's
// temporary would dangle after the first wait.
Routine Forever(std::vector<std::string>& trace, std::string name) {
    while (true) {
        trace.push_back(name);
        co_await NextFrame{};
    }
}

Routine WaitFor(std::vector<std::string>& trace, RoutineHandle other) {
    co_await other;
    trace.push_back("other ended");
}

TEST_F(RoutineTests, StoppingEndsTheRoutineAndWakesItsWaiters) {
    auto forever = routines.Start(Forever(trace, "tick"));
    routines.Start(WaitFor(trace, forever));
    driver.Step(FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"tick", "tick"}));
    // Wakes the waiter within this call, with no step in between. The step after it adds nothing,
    // so the trace stays at three entries.
    forever.Stop();
    EXPECT_FALSE(forever.IsRunning());
    EXPECT_EQ(trace.back(), "other ended");
    driver.Step(FRAME);
    EXPECT_EQ(trace.size(), 3u);
}

Routine ParentOfForever(std::vector<std::string>& trace) {
    co_await Forever(trace, "child");
}

TEST_F(RoutineTests, StoppingARoutineStopsTheRoutineItAwaitsAndOwnersStopTogether) {
    auto parent = routines.Start(ParentOfForever(trace));
    // The awaited child counts as a routine of its own beside its parent.
    EXPECT_EQ(routines.Count(), 2u);
    parent.Stop();
    EXPECT_EQ(routines.Count(), 0u);

    int hostA = 0;
    int hostB = 0;
    // An owner is only an address to match against; the value of the int plays no part.
    routines.Start(Forever(trace, "a"), &hostA);
    routines.Start(Forever(trace, "b"), &hostB);
    routines.StopOwnedBy(&hostA);
    trace.clear();
    driver.Step(FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));

    // Routines of one owner stop together: one waiting for another is not woken by its end.
    int hostC = 0;
    auto awaited = routines.Start(Forever(trace, "c"), &hostC);
    auto waiter = routines.Start(WaitFor(trace, awaited), &hostC);
    // Drops the "c" pushed by Start, so that any entry left after the stop could only come from a
    // woken waiter.
    trace.clear();
    routines.StopOwnedBy(&hostC);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(waiter.IsRunning());
}

Routine StopsItself(std::vector<std::string>& trace, RoutineHandle* self) {
    // Puts off the use of self until the test has assigned it, which happens only after Start
    // returns.
    co_await NextFrame{};
    self->Stop();
    trace.push_back("runs to the next wait");
    co_await NextFrame{};
    trace.push_back("never");
}

TEST_F(RoutineTests, ARoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle self;
    self = routines.Start(StopsItself(trace, &self));
    // The first frame runs to the second wait; the two further ones would add "never" if the stop
    // had been lost.
    driver.StepFrames(3, FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"runs to the next wait"}));
    EXPECT_FALSE(self.IsRunning());
}

Routine Throws(std::vector<std::string>& trace) {
    trace.push_back("before");
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTests, AnExceptionEndsOnlyThatRoutineAndReachesTheLog) {
    LogCapture log;
    auto failing = routines.Start(Throws(trace));
    auto other = routines.Start(Forever(trace, "other"));
    driver.Step(FRAME);
    driver.Step(FRAME);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    // "other" appears once from Start and once for each step, including the step in which the
    // first routine threw.
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "other", "other", "other"}));
    // Fatal, because front() below needs an entry to exist.
    ASSERT_EQ(log.Count(LogLevel::Exception), 1u);
    const auto entry = log.Entries().front();
    EXPECT_NE(entry.message.find("routine failed"), std::string::npos);
    EXPECT_NE(entry.message.find("std::runtime_error"), std::string::npos);
    EXPECT_FALSE(entry.stackTrace.empty());
}

TEST_F(RoutineTests, WaitUntilChecksFromTheNextFrameOn) {
    bool ready = true;
    // The coroutine gets its data as parameters, which live in its frame, whereas captures would
    // stay in the closure object.
    auto body = [](std::vector<std::string>& t, bool& flag) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        t.push_back("ready");
    };
    routines.Start(body(trace, ready));
    // The flag is already true, yet the condition has not let the routine pass inside Start.
    EXPECT_TRUE(trace.empty());
    driver.Step(FRAME);
    EXPECT_EQ(trace, (std::vector<std::string>{"ready"}));
}

TEST_F(RoutineTests, AWaitTestThatThrowsEndsOnlyThatRoutine) {
    LogCapture log;
    auto body = [](std::vector<std::string>& t) -> Routine {
        // The return type is spelled out because a body that only throws would be deduced as void.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("test failed"); }};
        t.push_back("never");
    };
    auto failing = routines.Start(body(trace));
    auto other = routines.Start(Forever(trace, "other"));
    EXPECT_NO_THROW(driver.Step(FRAME));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(trace, (std::vector<std::string>{"other", "other"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains("test failed"));
}

TEST_F(RoutineTests, DestroyingTheSchedulerEndsItsRoutines) {
    // Declared outside the block so that it outlives the scheduler it came from.
    RoutineHandle handle;
    {
        Clock clock;
        RoutineScheduler own(clock);
        handle = own.Start(Forever(trace, "x"));
        EXPECT_TRUE(handle.IsRunning());
    }
    EXPECT_FALSE(handle.IsRunning());
    // Stopping through a handle whose scheduler is gone only has to return.
    handle.Stop();
}

} // namespace
