#pragma once

#include "app/notifications/INotification.h"
#include "app/services/GameServiceInterfaces.h"
#include "framework/main_loop/IMainLoopService.h"

/// Keeps the device's notifications in step with the app: cleared whenever the app comes to the
/// front, one reminder per configured entry (longer than 60 s) scheduled whenever it goes to the
/// background or quits, timed from that moment.
class NotificationHandlerService final : public INotificationHandlerService {
public:
    struct Constants {
        static constexpr float MIN_DURATION = 60;
        static constexpr const char* SMALL_ICON = "icon_0";
        static constexpr const char* LARGE_ICON = "icon_1";
    };

    NotificationHandlerService(
        Tolv::Framework::Services::Notification::INotification& notificationService,
        Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService);
    ~NotificationHandlerService() override;

    void OnInit() override;
    /// Leaves the main loop.
    void OnDestroy() override;

    void OnPause(bool paused);
    void OnAppQuit();
    /// Schedules the reminders now (SetTimedNotifications).
    void SetNotifications();

private:
    void ClearAll();
    /// One reminder per configured entry longer than a minute, timed from now.
    void SetTimedNotifications();

    Tolv::Framework::Services::Notification::INotification& notificationService;
    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService;
    bool listening = false;
};
