/*
 * Callers schedule and clear notifications through this interface without including the platform's
 * manager, which is only forward declared.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/records/Json.h"
#include "framework/services/IService.h"

namespace Engine::Platform {
class NotificationManager;
}

namespace Tolv::Framework::Services::Notification {

/// Local notifications of the operating system, behind the player's switch.
class INotification : public IService {
public:
    // The delivery time is a point in time, not a delay; an empty badge number means none is
    // requested.
    virtual void SendNotification(const std::string& title, const std::string& body,
                                  Engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                  bool reschedule, const std::string& channelId,
                                  const std::string& smallIcon, const std::string& largeIcon) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void DismissAllNotifications() = 0;
    // In NotificationService, switching off also cancels what is scheduled, and switching on again
    // does not bring it back.
    virtual void EnableNotifications(bool val) = 0;
    virtual bool isNotificationsEnable() const = 0;
    virtual Engine::Platform::NotificationManager* GetNotificationManager() const = 0;
};

} // namespace Tolv::Framework::Services::Notification
