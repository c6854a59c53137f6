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
    recorder.Record("third", Engine::Json{{"text", "a \"quoted\"\nline"}});

    EXPECT_EQ(recorder.FilePath(), data.Path() / "platform" / "sample.jsonl");
    const auto lines = CallRecorder::ReadFile(recorder.FilePath());
    ASSERT_EQ(lines.size(), 3U) << "the file keeps what memory forgot";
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

    manager.Reset();
    manager.Initialize({});
    ASSERT_EQ(manager.Scheduled().size(), 1U);
    EXPECT_EQ(manager.Scheduled()[0].title, "Castle rebuilt");
    EXPECT_EQ(manager.Scheduled()[0].badgeNumber, 2);
    EXPECT_EQ(manager.Scheduled()[0].fireTime, n.fireTime);

    Engine::LogCapture log;
    manager.ShowDue(Engine::DateTimeFromText("2026-03-02T10:00:01Z"));
    EXPECT_TRUE(log.Contains("Notification: Castle rebuilt")) << "logged without a notifier";

    std::ofstream(manager.ScheduleFile()) << "{not json";
    manager.Reset();
    manager.Initialize({});
    EXPECT_TRUE(manager.Scheduled().empty());
    EXPECT_TRUE(log.Contains("damaged"));
}

} // namespace
