/*
 * Checks the backend service, whose dependency check is answered on a worker thread, and the crash
 * service built on top of it. Tests choose the answer and its delay before creating the service,
 * since the check begins with it. Ready handlers may therefore meet the answer from either side,
 * and what the worker logs shows up only after a frame step. The SDK objects are shared by the
 * whole process, so they are reset around each test. The last tests cover plain text helpers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/backend/CrashlyticsService.h"
#include "app/backend/FirebaseService.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/BackendSdk.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/PlatformStandIns.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace {

using Engine::Platform::BackendSdk;
using Engine::Platform::CrashReporter;
using Engine::Platform::DependencyStatus;
using Tolv::Framework::Services::Backend::CrashlyticsService;
using Tolv::Framework::Services::Backend::FirebaseService;

class BackendTest : public ::testing::Test {
protected:
    BackendTest() { Engine::Platform::PlatformStandIns::ResetAll(); }
    ~BackendTest() override { Engine::Platform::PlatformStandIns::ResetAll(); }

    // Waits at most five seconds. A failed ASSERT here leaves only this helper, and the calling
    // test carries on.
    static void WaitUntilReady(const FirebaseService& service) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!service.IsReady() && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        ASSERT_TRUE(service.IsReady());
    }

    Engine::Testing::TempDataFolder data;
    Engine::FrameDriver driver;
};

TEST_F(BackendTest, EachReadyHandlerRunsOnceHoweverItMeetsTheWorkersAnswer) {
    // The two settings are mixed to move the race around: every third round answers after 1 ms and
    // the others at once, while even rounds sleep 0 to 48 microseconds before subscribing and odd
    // ones do not.
    for (int round = 0; round < 300; ++round) {
        // Answers at once or after a moment, so subscriptions fall before, during and after.
        BackendSdk::Instance().SetAnswer(
            {DependencyStatus::Available, std::chrono::milliseconds(round % 3 == 0 ? 1 : 0)});
        // Atomic because the handler may run on the worker or on this thread. It lives outside the
        // block so that it outlasts the service, and a second call made as late as the service's
        // destruction would still be counted.
        std::atomic<int> calls{0};
        {
            FirebaseService service;
            if (round % 2 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(round % 50));
            }
            service.OnReady([&](FirebaseService&) { ++calls; });
            WaitUntilReady(service);
        }
        ASSERT_EQ(calls.load(), 1) << "round " << round;
    }
}

TEST_F(BackendTest, AHandlerAddedAfterReadinessIsCalledAtOnceOnTheCallersThread) {
    FirebaseService service;
    WaitUntilReady(service);
    // Stays the empty id, which matches no running thread, unless the handler runs.
    std::thread::id calledOn;
    int calls = 0;
    service.OnReady([&](FirebaseService& sender) {
        EXPECT_EQ(&sender, &service);
        calledOn = std::this_thread::get_id();
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(service.App(), "[DEFAULT]");
}

TEST_F(BackendTest, MissingDependenciesLeaveTheServiceNeverReadyWithAnError) {
    Engine::LogCapture log;
    BackendSdk::Instance().SetAnswer({DependencyStatus::UnavailableMissing, {}});
    int calls = 0;
    {
        FirebaseService service;
        service.OnReady([&](FirebaseService&) { ++calls; });
    }
    driver.Step(0.1); // the worker's line reaches the main thread
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

TEST_F(BackendTest, ACheckStillWaitingWhenTheServiceGoesIsAbandoned) {
    // The answer takes 30 seconds and the limit below is 5, so the test passes only if destroying
    // the service cuts the wait short.
    BackendSdk::Instance().SetAnswer({DependencyStatus::Available, std::chrono::seconds(30)});
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    {
        FirebaseService service;
        service.OnReady([&](FirebaseService&) { ++calls; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(calls, 0);
}

TEST_F(BackendTest, TwoExceptionsGiveOneCrashRecordAndACountOfTwo) {
    FirebaseService firebase;
    CrashlyticsService crashlytics(firebase);
    WaitUntilReady(firebase);
    // Readiness can come on the worker, so a frame is stepped to let work for the main thread run
    // before the start-up key and log line are read.
    driver.Step(0.1);
    ASSERT_TRUE(CrashReporter::Instance().CustomKey("init_timestamp").has_value());
    ASSERT_EQ(CrashReporter::Instance().Recorder().Calls("log").at(0)["message"],
              "App initialized");

    Engine::EngineLog::LogException(std::runtime_error("first failure"));
    // Raises the count without adding a record; the plain error after it changes neither.
    Engine::EngineLog::LogException(std::runtime_error("second failure"));
    Engine::EngineLog::LogError("an error is not an exception");

    const auto records = CrashReporter::Instance().Recorder().Calls("record_exception");
    ASSERT_EQ(records.size(), 1U);
    const std::string message = records[0]["message"];
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(message.rfind("First exception in session.\nLog: ", 0), 0U) << message;
    EXPECT_NE(message.find("first failure"), std::string::npos);
    EXPECT_NE(message.find(" | Stacktrace: "), std::string::npos);
    // The key holds the count as text, and it is updated with the second exception even though
    // that one is not recorded.
    EXPECT_EQ(CrashReporter::Instance().CustomKey("numberOfExceptions"), "2");
    EXPECT_EQ(crashlytics.ExceptionCount(), 2);
}

TEST(CrashlyticsTextTest, StackTracesStartOutsideTheService) {
    struct Case {
        const char* trace;
        const char* kept;
    };
    // The first two lines are dropped in each case. The service's own frame and the blank line
    // after it go too when other frames follow. With nothing after it, the service frame is kept,
    // and a trace of a single line leaves nothing.
    const Case cases[] = {
        {"capture\nframe\nCrashlyticsService::Exception\n\nGame::Update\nmain",
         "Game::Update\nmain"},
        {"capture\nframe\nGame::Update", "Game::Update"},
        {"capture\nframe\nCrashlyticsService::Log\n", "CrashlyticsService::Log"},
        {"only", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrashlyticsService::GetStackTrace(c.trace), c.kept) << c.trace;
    }
}

TEST(CrashlyticsTextTest, FileTimesCountTenthsOfMicrosecondsSince1601) {
    const Engine::DateTime epoch{};
    // A default DateTime is the start of 1970, which lies 11644473600 seconds after the start of
    // 1601. Times ten million units per second, that gives this number, and one second more adds
    // 10000000.
    EXPECT_EQ(CrashlyticsService::FileTime(epoch), "116444736000000000");
    EXPECT_EQ(CrashlyticsService::FileTime(epoch + std::chrono::seconds(1)), "116444736010000000");
}

} // namespace
