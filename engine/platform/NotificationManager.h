#pragma once
// Stand-in of the operating system's local notifications. Scheduled notifications are kept in a
// schedule file ("platform/notifications.json" under the data folder), so they outlive the run
// that made them; ShowDue, called while the game runs, shows the due ones through the desktop's
// notifier ("notify-send") when launching is on and it is installed, else as an engine log
// line. Every call is recorded in "platform/notifications.jsonl".

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool showBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::string importance = "Default";
    std::string style = "Popup";
    std::string lockScreenVisibility = "Public";
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    DateTime fireTime{};
    std::string channel;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

class NotificationManager {
public:
    using Notifier = std::function<void(const LocalNotification&)>;

    struct Constants {
        static constexpr const char* SCHEDULE_FILE = "notifications.json";
        static constexpr const char* NOTIFIER = "notify-send";
    };

    static NotificationManager& Instance();

    /// Registers the channels and reads the schedule file of the current data folder.
    void Initialize(std::vector<NotificationChannel> channels);
    bool IsInitialized() const { return initialized; }
    const std::vector<NotificationChannel>& Channels() const { return channelList; }

    /// A new empty notification; nothing before Initialize or while creation is set to fail.
    std::optional<LocalNotification> CreateNotification();
    void SetCreationFails(bool fails) { creationFails = fails; }

    /// Adds it to the schedule (and the file); its id.
    int Schedule(LocalNotification notification);
    /// Empties the schedule; shown notifications stay.
    void CancelAll();
    /// Takes away the shown notifications; the schedule stays.
    void DismissAll();

    /// Shows every scheduled notification due at `now` and moves it to the shown ones.
    void ShowDue(DateTime now);

    const std::vector<LocalNotification>& Scheduled() const { return scheduled; }
    const std::vector<LocalNotification>& Shown() const { return shown; }

    /// Replaces the desktop notifier (tests); an empty one restores it.
    void SetNotifier(Notifier notifier) { customNotifier = std::move(notifier); }

    std::filesystem::path ScheduleFile() const;
    CallRecorder& Recorder() { return recorder; }
    void Reset();
    /// Drops the scheduled and shown notifications without writing the schedule file.
    void ForgetSchedule() {
        scheduled.clear();
        shown.clear();
    }

private:
    NotificationManager() = default;

    void WriteSchedule() const;
    void ReadSchedule();
    void Notify(const LocalNotification& notification) const;

    CallRecorder recorder{"notifications"};
    std::vector<NotificationChannel> channelList;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> shown;
    Notifier customNotifier;
    int nextId = 1;
    // Whether the last write of the schedule failed and was reported.
    mutable bool writeFailureReported = false;
    bool initialized = false;
    bool creationFails = false;
};

} // namespace Engine::Platform
