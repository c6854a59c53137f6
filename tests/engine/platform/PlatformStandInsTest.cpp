#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/ExternalCommand.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NotificationManager.h"
#include "engine/platform/PlatformStandIns.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace {

using namespace Engine::Platform;

class PlatformStandInsTest : public ::testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so the
    // temporary data folder exists during both resets.
    PlatformStandInsTest() { PlatformStandIns::ResetAll(); }
    ~PlatformStandInsTest() override { PlatformStandIns::ResetAll(); }

    Engine::Testing::TempDataFolder data;
    Engine::FrameDriver driver;
};

TEST_F(PlatformStandInsTest, EveryCallIsKeptAndAppendedAsOneJsonLineOfItsSdk) {
    CallRecorder recorder("sample");
    recorder.Record("first", Engine::Json{{"n", 1}});
    recorder.Record("second");
    recorder.Clear();
    // The line break inside the text must be escaped in the file, or this record would take up two
    // lines and could not be read back.
    recorder.Record("third", Engine::Json{{"text", "a \"quoted\"\nline"}});

    EXPECT_EQ(recorder.FilePath(), data.Path() / "platform" / "sample.jsonl");
    const auto lines = CallRecorder::ReadFile(recorder.FilePath());
    ASSERT_EQ(lines.size(), 3U) << "the file keeps what memory forgot";
    // The arguments sit beside the call's name in one object, not nested under a key of their own.
    EXPECT_EQ(lines[0], (Engine::Json{{"call", "first"}, {"n", 1}}));
    EXPECT_EQ(lines[2]["text"], "a \"quoted\"\nline");
    ASSERT_EQ(recorder.Calls().size(), 1U);
    EXPECT_EQ(recorder.Calls("third").size(), 1U);
}

TEST_F(PlatformStandInsTest, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n-x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::IsOpenable(c.url), c.openable) << c.url;
    }
    EXPECT_FALSE(ExternalCommand::LaunchingEnabled()) << "nothing is started unless the game asks";
    EXPECT_FALSE(ExternalCommand::Launch("true", {}));
}

TEST_F(PlatformStandInsTest, TheScheduleOutlivesTheRunAndADamagedOneStartsEmpty) {
    auto& manager = NotificationManager::Instance();
    manager.Initialize({NotificationChannel{"reminder", "Reminder Channel", ""}});
    LocalNotification n = *manager.CreateNotification();
    n.title = "Castle rebuilt";
    n.fireTime = Engine::DateTimeFromText("2026-03-02T10:00:00Z");
    n.badgeNumber = 2;
    manager.Schedule(n);

    // Reset forgets the schedule in memory but leaves the file, so whatever is found after
    // Initialize was read from disk.
    manager.Reset();
    manager.Initialize({});
    ASSERT_EQ(manager.Scheduled().size(), 1U);
    EXPECT_EQ(manager.Scheduled()[0].title, "Castle rebuilt");
    EXPECT_EQ(manager.Scheduled()[0].badgeNumber, 2);
    EXPECT_EQ(manager.Scheduled()[0].fireTime, n.fireTime);

    Engine::LogCapture log;
    // One second past the fire time, so the notification is due.
    manager.ShowDue(Engine::DateTimeFromText("2026-03-02T10:00:01Z"));
    EXPECT_TRUE(log.Contains("Notification: Castle rebuilt")) << "logged without a notifier";

    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the schedule is read again.
    std::ofstream(manager.ScheduleFile()) << "{not json";
    manager.Reset();
    manager.Initialize({});
    EXPECT_TRUE(manager.Scheduled().empty());
    EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(PlatformStandInsTest, ScheduleEntriesWithoutAWholeIdInRangeAreSkipped) {
    auto& manager = NotificationManager::Instance();
    // Nothing has been saved yet, and opening a stream does not create missing folders.
    std::filesystem::create_directories(manager.ScheduleFile().parent_path());
    // The id is pasted in as raw JSON, so it can be a number, a fraction or a quoted text.
    const auto entry = [](const std::string& id) {
        return R"({"id": )" + id +
               R"(, "title": "t", "body": "b", "fire_time": "2026-03-02T10:00:00Z"})";
    };
    // Besides 41, the ids are the largest 32-bit int, a number far too large, a fraction, a text
    // and one below the smallest int; the last element is no object at all. One bad entry must not
    // cost the good one.
    std::ofstream(manager.ScheduleFile())
        << "[" << entry("2147483647") << "," << entry("1e20") << "," << entry("7.5") << ","
        << entry("\"8\"") << "," << entry("-2147483649") << "," << entry("41") << ", 5]";
    manager.Initialize({});
    ASSERT_EQ(manager.Scheduled().size(), 1U);
    EXPECT_EQ(manager.Scheduled()[0].id, 41);
    // New ids continue from the largest one loaded, 41 + 1 = 42. An id of 2147483647 would leave
    // no int to follow it.
    EXPECT_EQ(manager.Schedule(*manager.CreateNotification()), 42);
}

TEST_F(PlatformStandInsTest, AFailingScheduleWriteIsReportedOnceUntilOneGetsThrough) {
    auto& manager = NotificationManager::Instance();
    manager.Initialize({});
    // A folder where the schedule file should be: every write fails, as on a full disk.
    std::filesystem::create_directories(manager.ScheduleFile());
    Engine::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        manager.Schedule(*manager.CreateNotification());
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
    std::filesystem::remove_all(manager.ScheduleFile());
    // With the folder gone this write succeeds, which allows the next failure to be reported
    // again.
    manager.CancelAll();
    // The successful write may have left a file here, and a folder cannot be created under the
    // same name.
    std::filesystem::remove(manager.ScheduleFile());
    std::filesystem::create_directories(manager.ScheduleFile());
    manager.Schedule(*manager.CreateNotification());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U) << "said again after a write got through";
}

TEST_F(PlatformStandInsTest, ALogCutMidRecordLosesOnlyTheCutRecordAndStaysBounded) {
    CallRecorder recorder("sample");
    recorder.Record("first");
    // The cut record has no line break at its end, so the next one must start a line of its own or
    // be lost with it.
    std::ofstream(recorder.FilePath(), std::ios::app) << R"({"call": "cut", "n)";
    recorder.Record("second");
    auto lines = CallRecorder::ReadFile(recorder.FilePath());
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1]["call"], "second");

    const std::string big(1000, 'x');
    // Counts just the text, so the records written come to more than three times the limit and the
    // log has to move to its older file along the way.
    for (std::size_t written = 0; written < 3 * CallRecorder::Constants::MAX_FILE_BYTES;
         written += big.size()) {
        recorder.Record("bulk", Engine::Json{{"text", big}});
    }
    auto older = recorder.FilePath();
    // Appends to the file name itself; the / operator would make the suffix a path below it.
    older += CallRecorder::Constants::OLDER_SUFFIX;
    const auto size = [](const std::filesystem::path& path) {
        return std::filesystem::file_size(path);
    };
    // The allowance of 2000 bytes leaves room for a record of 1000 characters and its JSON
    // wrapping to run past the limit.
    EXPECT_LE(size(recorder.FilePath()), CallRecorder::Constants::MAX_FILE_BYTES + 2 * big.size());
    EXPECT_LE(size(older), CallRecorder::Constants::MAX_FILE_BYTES + 2 * big.size());
    EXPECT_EQ(CallRecorder::ReadFile(recorder.FilePath()).back()["call"], "bulk");
}

} // namespace
