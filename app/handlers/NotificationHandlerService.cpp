/*
 * Pause and quit events of the main loop drive a wipe of the device's notifications and, when the
 * app is leaving, a new set built from the config entities. Both handlers clear before they
 * schedule, so reminders don't pile up; SetNotifications adds to what is there. OnInit joins the
 * main loop and OnDestroy leaves it.
 */
#include "app/handlers/NotificationHandlerService.h"

#include <chrono>

#include "data_model/generated/Contexts.h"
#include "engine/platform/DeviceClock.h"
#include "framework/random_helpers/RandomUtils.h"

using namespace DataModel;

NotificationHandlerService::NotificationHandlerService(
    Tolv::Framework::Services::Notification::INotification& notification,
    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoop)
    : notificationService(notification)
    , mainLoopService(mainLoop) {
}

NotificationHandlerService::~NotificationHandlerService() {
    // Does nothing more if OnDestroy already ran, because listening is false by then.
    OnDestroy();
}

void NotificationHandlerService::OnInit() {
    mainLoopService.AddPauseListener({this, &NotificationHandlerService::OnPause});
    mainLoopService.AddApplicationQuitListener({this, &NotificationHandlerService::OnAppQuit});
    listening = true;
    ClearAll();
}

void NotificationHandlerService::OnDestroy() {
    if (listening) {
        mainLoopService.RemovePauseListener({this, &NotificationHandlerService::OnPause});
        mainLoopService.RemoveApplicationQuitListener(
            {this, &NotificationHandlerService::OnAppQuit});
        listening = false;
    }
}

void NotificationHandlerService::ClearAll() {
    notificationService.CancelAllNotifications();
    notificationService.DismissAllNotifications();
}

void NotificationHandlerService::OnPause(bool paused) {
    // On leaving, this removes reminders set earlier, so none is scheduled twice; on return, it
    // removes the ones no longer needed.
    ClearAll();
    if (paused) {
        SetTimedNotifications();
    }
}

void NotificationHandlerService::OnAppQuit() {
    // A quit can follow a pause that has already scheduled the reminders.
    ClearAll();
    SetTimedNotifications();
}

void NotificationHandlerService::SetNotifications() {
    SetTimedNotifications();
}

void NotificationHandlerService::SetTimedNotifications() {
    ConfigContext& config = Contexts::sharedInstance().config();
    for (ConfigEntity* entry : config.GetGroup(ConfigMatcher::NotificationConfig()).GetEntities()) {
        const auto& settings = entry->notificationConfig();
        // Picking a random element needs at least one title.
        if (settings.titles.empty()) {
            continue;
        }
        const std::string& title = Tolv::Framework::Utils::RandomUtils::Element(settings.titles);
        // The bound itself is skipped: 60 gives no reminder, 61 gives one.
        if (settings.duration <= Constants::MIN_DURATION) {
            continue;
        }
        // Going through double seconds keeps fractions, so 90.5 is not cut to 90 before the
        // conversion to clock ticks.
        const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(settings.duration));
        notificationService.SendNotification(
            title, settings.body, Engine::Platform::DeviceClock::Now() + delay, std::nullopt, false,
            "", Constants::SMALL_ICON, Constants::LARGE_ICON);
    }
}
