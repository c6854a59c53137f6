/*
 * Checks how log lines travel from the writer to subscribers. Lines logged on the test's own
 * thread reach an ordinary subscriber at once, while those of other threads wait for the frame
 * driver's next step. Threaded subscribers do not wait for a step. A live FrameDriver is therefore
 * set up before anything is logged.
 */
#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

TEST(EngineLogTests, LinesCarryTheirLevelAndErrorsTheirStack) {
    FrameDriver driver;
    LogCapture log;
    EngineLog::Log("info");
    EngineLog::LogWarning("warn");
    EngineLog::LogError("error");
    EngineLog::Assert(true, "holds");
    EngineLog::Assert(false, "broken");
    EngineLog::LogException(std::runtime_error("thrown"));
    const auto entries = log.Entries();
    // Six calls but five entries: an assertion that holds logs nothing, so index 3 is "broken".
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].level, LogLevel::Log);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[3].level, LogLevel::Assert);
    EXPECT_EQ(entries[3].message, "broken");
    EXPECT_EQ(entries[4].level, LogLevel::Exception);
    EXPECT_EQ(entries[4].message, "std::runtime_error: thrown");
    EXPECT_TRUE(entries[0].stackTrace.empty());
    EXPECT_FALSE(entries[2].stackTrace.empty());
    EXPECT_FALSE(entries[4].stackTrace.empty());
}

TEST(EngineLogTests, LinesOfOtherThreadsReachMainSubscribersAtTheNextStep) {
    FrameDriver driver;
    LogCapture log;
    // Atomic because the callback may run on several writer threads at the same time.
    std::atomic<int> threadedCalls{0};
    auto threaded = EngineLog::SubscribeThreaded([&](const LogEntry&) { ++threadedCalls; });

    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                EngineLog::LogWarning("worker " + std::to_string(t));
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    // 4 threads of 50 lines each, counted before any step has run.
    EXPECT_EQ(threadedCalls.load(), 200);
    EXPECT_EQ(log.Count(), 0u);
    driver.Step(0.1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 200u);
    // The step hands the waiting lines to the main subscribers without calling the threaded one a
    // second time.
    EXPECT_EQ(threadedCalls.load(), 200);
}

TEST(EngineLogTests, EndedSubscriptionGetsNothingMore) {
    FrameDriver driver;
    int calls = 0;
    auto subscription = EngineLog::Subscribe([&](const LogEntry&) { ++calls; });
    EngineLog::Log("one");
    subscription.Reset();
    EngineLog::Log("two");
    EXPECT_EQ(calls, 1);
}

TEST(EngineLogTests, ASubscriberThatLogsDoesNotRecurseForever) {
    FrameDriver driver;
    int calls = 0;
    auto echo = EngineLog::Subscribe([&](const LogEntry& e) {
        ++calls;
        EngineLog::Log("echo of " + e.message);
    });
    EngineLog::Log("start");
    // The handler's own line comes back to it, so there is more than one call, but the log has to
    // cut the chain off; without a limit it would recurse until the stack ran out.
    EXPECT_GT(calls, 1);
    EXPECT_LT(calls, 20);
}

} // namespace
