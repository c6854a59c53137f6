/*
 * Drives NotificationService against the shared NotificationManager and checks what ends up
 * scheduled, shown or cancelled. The fixture initialises the service, then registers a notifier
 * that collects the titles shown. Delivery depends on two things: the device clock passing the due
 * time, and a driver step that lets the manager notice it. The on/off switch lives in the core
 * map, so another service built over the same map sees it.
 */
#include "app/notifications/NotificationService.h"

#include <chrono>

#include "engine/platform/NotificationManager.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Engine::Platform::DeviceClock;
using Engine::Platform::LocalNotification;
using Engine::Platform::NotificationManager;
using Tolv::Framework::Services::Notification::NotificationService;

class NotificationServiceTest : public AppTest::AppFixture {
protected:
    NotificationServiceTest() {
        service.OnInit();
        Manager().SetNotifier([this](const LocalNotification& n) { shown.push_back(n.title); });
    }
    static NotificationManager& Manager() { return NotificationManager::Instance(); }
    // The due time counts from the device clock at the moment of the call, so advancing the clock
    // later brings it closer. An empty channel leaves the choice to the service.
    void Send(const std::string& title, int inSeconds, const std::string& channel = "",
              std::optional<int> badge = std::nullopt) {
        service.SendNotification(title, "body",
                                 DeviceClock::Now() + std::chrono::seconds(inSeconds), badge, false,
                                 channel, "icon_0", "icon_1");
    }

    // Declared in the order of dependence: the core map is built on the store and the service on
    // the core map.
    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    NotificationService service{core};
    std::vector<std::string> shown;
};

TEST_F(NotificationServiceTest, ThreeChannelsAndTheReminderChannelAsDefault) {
    ASSERT_EQ(Manager().Channels().size(), 3U);
    EXPECT_EQ(Manager().Channels()[0].name, "Default Game Channel");
    EXPECT_EQ(Manager().Channels()[2].id, "reminder");

    Send("come back", 3600);
    Send("news", 3600, "news", 3);
    ASSERT_EQ(Manager().Scheduled().size(), 2U);
    EXPECT_EQ(Manager().Scheduled()[0].channel, "reminder");
    EXPECT_FALSE(Manager().Scheduled()[0].badgeNumber.has_value());
    EXPECT_EQ(Manager().Scheduled()[1].channel, "news");
    EXPECT_EQ(Manager().Scheduled()[1].badgeNumber, 3);
    EXPECT_EQ(Manager().Scheduled()[1].smallIcon, "icon_0");
}

TEST_F(NotificationServiceTest, SwitchedOffNothingIsScheduledAndSwitchingOffCancels) {
    Send("kept until switched off", 3600);
    // Switching off does two things: it removes what was already scheduled and blocks later sends.
    service.EnableNotifications(false);
    EXPECT_TRUE(Manager().Scheduled().empty());
    EXPECT_FALSE(core.Get("is_notifications_enabled", true));
    Send("while off", 3600);
    EXPECT_TRUE(Manager().Scheduled().empty());

    NotificationService later(core);
    later.OnInit();
    EXPECT_FALSE(later.isNotificationsEnable()) << "the switch is read from the core map";
}

TEST_F(NotificationServiceTest,
       DueNotificationsShowWhileTheGameRunsAndDismissAndCancelKeepToTheirOwn) {
    Send("soon", 30);
    Send("tomorrow", 86400);
    // The first step comes before the 30 seconds are up, so nothing may show yet.
    driver.Step(1.0);
    EXPECT_TRUE(shown.empty());
    // 31 seconds pass the 30 of "soon" but are far from the 86400 of "tomorrow", which stays
    // scheduled.
    DeviceClock::Advance(std::chrono::seconds(31));
    driver.Step(1.0);
    EXPECT_EQ(shown, std::vector<std::string>{"soon"});
    ASSERT_EQ(Manager().Shown().size(), 1U);

    service.DismissAllNotifications();
    EXPECT_TRUE(Manager().Shown().empty());
    EXPECT_EQ(Manager().Scheduled().size(), 1U) << "dismissing keeps the future ones";

    // Puts one shown notification beside the scheduled "tomorrow", so that cancelling has one of
    // each kind to tell apart.
    Send("soon again", 1);
    DeviceClock::Advance(std::chrono::seconds(2));
    driver.Step(1.0);
    service.CancelAllNotifications();
    EXPECT_TRUE(Manager().Scheduled().empty());
    EXPECT_EQ(Manager().Shown().size(), 1U) << "cancelling keeps the shown ones";
}

TEST_F(NotificationServiceTest, AFailedCreationIsSkippedSilently) {
    Manager().SetCreationFails(true);
    Send("lost", 60);
    EXPECT_TRUE(Manager().Scheduled().empty());
}

} // namespace
