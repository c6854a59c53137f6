/*
 * Tests two handlers that react to application and game events: one schedules reminders when the
 * player leaves, the other asks for a rating at a configured player level. Both take their
 * configuration from the shared Contexts, which the fixture replaces for each test. Their event
 * subscriptions hold between OnInit and OnDestroy, and the tests check behaviour on either side of
 * that span. Results are read from the notification manager and from a rate service that counts
 * its requests.
 */
#include <chrono>
#include <set>

#include "app/handlers/NotificationHandlerService.h"
#include "app/handlers/RateHandlerService.h"
#include "app/notifications/NotificationService.h"
#include "data_model/generated/Contexts.h"
#include "engine/platform/NotificationManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"

using namespace DataModel;

namespace {

using Engine::Platform::DeviceClock;
using Engine::Platform::NotificationManager;

class HandlersTest : public AppTest::AppFixture {
protected:
    HandlersTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        notifications.OnInit();
    }
    // Adds one reminder entry to the shared configuration; the duration is in seconds, counted
    // from the moment the player leaves.
    static void Entry(std::vector<std::string> titles, float duration) {
        ConfigEntity* entry = Contexts::sharedInstance().config().CreateEntity();
        entry->AddNotificationConfig(std::move(titles), "Your heroes wait", duration);
    }
    static std::vector<std::string> ScheduledTitles() {
        std::vector<std::string> titles;
        for (const auto& n : NotificationManager::Instance().Scheduled()) {
            titles.push_back(n.title);
        }
        return titles;
    }

    // Each member is built from the one before it, so store, core and notifications must keep this
    // order.
    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    Tolv::Framework::Services::Notification::NotificationService notifications{core};
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
};

TEST_F(HandlersTest, RemindersExistOnlyInTheBackgroundAndEntriesOfAMinuteAreSkipped) {
    // The two entries sit on either side of the limit: a duration of exactly 60 seconds is skipped
    // and 61 is scheduled.
    Entry({"sixty"}, 60);
    Entry({"sixty-one"}, 61);
    NotificationHandlerService handler(notifications, mainLoop);
    handler.OnInit();
    EXPECT_TRUE(ScheduledTitles().empty());

    driver.SetPaused(true);
    EXPECT_EQ(ScheduledTitles(), std::vector<std::string>{"sixty-one"});
    driver.SetPaused(false);
    EXPECT_TRUE(ScheduledTitles().empty()) << "coming back clears them";

    // Moves the clock so that a fire time still based on the first departure would be 500 seconds
    // too early.
    DeviceClock::Advance(std::chrono::seconds(500));
    driver.SetPaused(true);
    ASSERT_EQ(NotificationManager::Instance().Scheduled().size(), 1U);
    EXPECT_EQ(NotificationManager::Instance().Scheduled()[0].fireTime,
              DeviceClock::Now() + std::chrono::seconds(61))
        << "timed from the second departure";
    EXPECT_EQ(NotificationManager::Instance().Scheduled()[0].channel, "reminder");
    EXPECT_EQ(NotificationManager::Instance().Scheduled()[0].smallIcon, "icon_0");

    // Destroyed while a reminder is pending. A handler that still listened would clear it on
    // return, so the remaining count of 1 shows that it has let go.
    handler.OnDestroy();
    driver.SetPaused(false);
    EXPECT_EQ(ScheduledTitles().size(), 1U) << "a destroyed handler no longer listens";
}

TEST_F(HandlersTest, QuittingSchedulesAndTitlesAreDrawnFromTheEntry) {
    Entry({"a", "b", "c"}, 3600);
    NotificationHandlerService handler(notifications, mainLoop);
    handler.OnInit();
    std::set<std::string> seen;
    // Each quit must leave exactly one reminder, so repeated calls replace it and do not pile up.
    // If the three titles are drawn evenly, the chance of missing one in 60 rounds is below one in
    // a billion.
    for (int i = 0; i < 60; ++i) {
        handler.OnAppQuit();
        ASSERT_EQ(ScheduledTitles().size(), 1U);
        seen.insert(ScheduledTitles()[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

class CountingRate final : public Tolv::Framework::Services::Rate::IRateService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    void RequestReview() override { ++requests; }
    int requests = 0;
};

TEST_F(HandlersTest, TheReviewIsAskedForAtTheConfiguredLevelOnly) {
    CountingRate rate;
    RateHandlerService handler(rate);
    // Neither the configured level nor the player level exists yet, and the call has to cope with
    // that without asking.
    handler.TriggerRate();
    EXPECT_EQ(rate.requests, 0) << "without configuration or level";
    Contexts::sharedInstance().config().SetRateConfig(5);
    MetaContext& meta = Contexts::sharedInstance().meta();
    meta.SetPlayerLevel(4);
    // Only the two visits to level 5 count. The second one asks again, so the handler does not
    // remember an earlier request.
    for (long level : {4L, 5L, 6L, 5L}) {
        meta.ReplacePlayerLevel(level);
        handler.TriggerRate();
    }
    EXPECT_EQ(rate.requests, 2);
}

TEST_F(HandlersTest, TheLevelUpPopupGoingAsksForTheReviewWhileTheHandlerRuns) {
    using Tolv::UISystem::UIPopupLayer;
    // The popup layer lives in the shared scene, so the scene is reset both before and after the
    // test.
    Engine::SceneManager::Instance().Reset();
    auto& layer = Engine::SceneObject::Create("Popups")->AddComponent<UIPopupLayer>();
    // Configured level and player level already match, so from here on only the event, the popup's
    // name and the handler's state decide the outcome.
    Contexts::sharedInstance().config().SetRateConfig(4);
    Contexts::sharedInstance().meta().SetPlayerLevel(4);
    CountingRate rate;
    RateHandlerService handler(rate);
    UIPopupLayer::OnPopupClose().Invoke(layer, {"level_up_popup"});
    EXPECT_EQ(rate.requests, 0) << "not before it has started";

    handler.OnInit();
    // The right popup with the wrong event, then the right event with the wrong popup; neither may
    // ask.
    UIPopupLayer::OnPopupBeforeClose().Invoke(layer, {"level_up_popup"});
    UIPopupLayer::OnPopupClose().Invoke(layer, {"shop_popup"});
    EXPECT_EQ(rate.requests, 0) << "only the level-up popup's disappear counts";
    UIPopupLayer::OnPopupClose().Invoke(layer, {"level_up_popup"});
    EXPECT_EQ(rate.requests, 1);

    handler.OnDestroy();
    UIPopupLayer::OnPopupClose().Invoke(layer, {"level_up_popup"});
    EXPECT_EQ(rate.requests, 1);
    Engine::SceneManager::Instance().Reset();
}

} // namespace
