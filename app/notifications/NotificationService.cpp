/*
 * Requests pass the player's switch, are turned into the platform manager's notification record
 * and are scheduled there. The constructor also creates a scene object whose component asks the
 * manager, about once a second, to show what has come due. OnInit must run before notifications
 * are sent, since it loads the switch and registers the channels. The manager is a shared
 * instance, so the component and the service work on the same schedule.
 */
#include "app/notifications/NotificationService.h"

#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/NotificationManager.h"
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::Notification {

using Engine::Platform::NotificationChannel;
using Engine::Platform::NotificationManager;
using Utils::Dbg;
using Utils::LogColor;

void NotificationManagerBehaviour::OnUpdate() {
    // Unscaled time keeps the checks going when the game's time scale is zero. The counter starts
    // at the full interval, so the first update checks at once.
    sinceCheck += Engine::Time::UnscaledDeltaTime();
    if (sinceCheck < CHECK_INTERVAL) {
        return;
    }
    // Time beyond the interval is dropped: after a stall of 3.5 seconds there is one check, not
    // three, and it uses the current clock.
    sinceCheck = 0;
    // The object exists from the constructor on, so updates can come before OnInit has initialised
    // the manager.
    if (NotificationManager::Instance().IsInitialized()) {
        NotificationManager::Instance().ShowDue(Engine::Platform::DeviceClock::Now());
    }
}

NotificationService::NotificationService(Persistence::ICorePersistenceService& persistence)
    : corePersistence(persistence) {
    Engine::SceneObject* object = Engine::SceneObject::Create(Constants::MANAGER_OBJECT);
    // Without this a scene change would take the object away and end the checks for due
    // notifications.
    object->KeepAcrossSceneLoads();
    object->AddComponent<NotificationManagerBehaviour>();
    notificationManagerObject = object;
}

void NotificationService::OnInit() {
    // A player who has never used the switch counts as having notifications on.
    isNotificationsEnabled =
        corePersistence.Get(Constants::PERSISTENCY__NOTIFICATIONS_ENABLED, true);
    NotificationManager::Instance().Initialize({
        NotificationChannel{NotificationServiceConstants::ChannelId, "Default Game Channel",
                            "Generic notifications"},
        NotificationChannel{NotificationServiceConstants::NewsChannelId, "News Channel",
                            "News feed notifications"},
        NotificationChannel{NotificationServiceConstants::ReminderChannelId, "Reminder Channel",
                            "Reminder notifications"},
    });
}

void NotificationService::SendNotification(const std::string& title, const std::string& body,
                                           Engine::DateTime deliveryTime,
                                           std::optional<int> badgeNumber, bool /*reschedule*/,
                                           const std::string& channelId,
                                           const std::string& smallIcon,
                                           const std::string& largeIcon) {
    // A request made while switched off is dropped, not kept for later.
    if (!isNotificationsEnabled) {
        return;
    }
    Dbg::Log("Set Notification title: " + title + ", body: " + body +
                 ". deliveryTime: " + Engine::DateTimeToText(deliveryTime),
             LogColor::YELLOW);
    auto notification = NotificationManager::Instance().CreateNotification();
    // The log line above is written even when the manager gives no notification and the request
    // ends here.
    if (!notification) {
        return;
    }
    notification->title = title;
    notification->body = body;
    // A caller that names no channel gets the reminder channel, one of the three registered in
    // OnInit.
    notification->channel =
        channelId.empty() ? NotificationServiceConstants::ReminderChannelId : channelId;
    notification->fireTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) {
        notification->badgeNumber = badgeNumber;
    }
    NotificationManager::Instance().Schedule(std::move(*notification));
}

void NotificationService::CancelAllNotifications() {
    Dbg::Log("Cancel all notifications!", LogColor::YELLOW);
    // Doesn't look at the switch, because EnableNotifications turns it off before calling this.
    NotificationManager::Instance().CancelAll();
}

void NotificationService::DismissAllNotifications() {
    Dbg::Log("Dismiss all notifications!", LogColor::YELLOW);
    NotificationManager::Instance().DismissAll();
}

void NotificationService::EnableNotifications(bool val) {
    isNotificationsEnabled = val;
    corePersistence.Set(Constants::PERSISTENCY__NOTIFICATIONS_ENABLED, val);
    // Notifications already on display are not dismissed here. Switching on schedules nothing by
    // itself; new ones come with the next SendNotification.
    if (!val) {
        CancelAllNotifications();
    }
    Dbg::Log(val ? "Enable Notifications" : "Disable Notifications", LogColor::YELLOW);
}

NotificationManager* NotificationService::GetNotificationManager() const {
    // Points at the shared instance, so the caller must not delete it.
    return &NotificationManager::Instance();
}

} // namespace Tolv::Framework::Services::Notification
