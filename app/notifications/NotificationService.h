#pragma once

#include "app/notifications/INotification.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::Notification {

struct NotificationServiceConstants {
    static constexpr const char* ChannelId = "default";
    static constexpr const char* NewsChannelId = "news";
    static constexpr const char* ReminderChannelId = "reminder";
};

/// The component on "Notification Manager" that shows due notifications while the game runs
/// (checked once a second of real time).
class NotificationManagerBehaviour : public Engine::Component {
public:
    static constexpr double CHECK_INTERVAL = 1.0;

protected:
    void OnUpdate() override;

private:
    double sinceCheck = CHECK_INTERVAL;
};

/// Schedules, cancels and dismisses local notifications on three channels through the platform's
/// notification manager, behind "is_notifications_enabled" in the core map.
class NotificationService final : public INotification {
public:
    struct Constants {
        static constexpr const char* PERSISTENCY__NOTIFICATIONS_ENABLED =
            "is_notifications_enabled";
        static constexpr const char* MANAGER_OBJECT = "Notification Manager";
    };

    explicit NotificationService(Persistence::ICorePersistenceService& corePersistence);

    void OnInit() override;
    void OnDestroy() override {}

    void SendNotification(const std::string& title, const std::string& body,
                          Engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                          bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon) override;
    void CancelAllNotifications() override;
    void DismissAllNotifications() override;
    void EnableNotifications(bool val) override;
    bool isNotificationsEnable() const override { return isNotificationsEnabled; }
    Engine::Platform::NotificationManager* GetNotificationManager() const override;

private:
    Persistence::ICorePersistenceService& corePersistence;
    bool isNotificationsEnabled = true;
    Engine::Handle<Engine::SceneObject> notificationManagerObject;
};

} // namespace Tolv::Framework::Services::Notification
