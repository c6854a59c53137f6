/*
 * Keeps the scheduled notifications in memory and mirrors them to a JSON file, so that they
 * survive a restart. Initialize has to come first: it reads the file back and lets
 * CreateNotification succeed. Schedule assigns an id and saves; ShowDue moves what has come due
 * from the scheduled list to the shown one and notifies. CancelAll empties the first list,
 * DismissAll the second.
 */
#include "engine/platform/NotificationManager.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/EngineLog.h"
#include "engine/platform/ExternalCommand.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace Engine::Platform {

namespace {

Json ToRecord(const LocalNotification& n) {
    Json record{{"id", n.id},
                {"title", n.title},
                {"body", n.body},
                {"fire_time", DateTimeToText(n.fireTime)},
                {"channel", n.channel},
                {"small_icon", n.smallIcon},
                {"large_icon", n.largeIcon}};
    // Null stands for no badge number; FromRecord leaves the field unset when it reads one.
    record["badge_number"] = n.badgeNumber ? Json(*n.badgeNumber) : Json(nullptr);
    return record;
}

// Ids are handed out upwards from the largest one read, so an id is taken only when it is a
// whole number with room above it; any other entry is left out.
bool ReadId(const Json& value, int& id) {
    if (!value.is_number_integer()) {
        return false;
    }
    // Signed and unsigned values are tested apart, so that a huge unsigned number is not turned
    // negative before the range check. 2147483646 is taken, 2147483647 is not, because the next id
    // would overflow an int.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number >= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        id = static_cast<int>(number);
        return true;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number >= std::numeric_limits<int>::max()) {
        return false;
    }
    id = static_cast<int>(number);
    return true;
}

// Gives nothing for an unusable record, so one bad entry does not cost the rest of the schedule.
// The id, title, body and fire time are required; channel and icons may be absent and are then
// empty, but a value of the wrong type throws and rejects the record.
std::optional<LocalNotification> FromRecord(const Json& record) {
    try {
        LocalNotification n;
        if (!record.is_object() || !record.contains("id") || !ReadId(record["id"], n.id)) {
            return std::nullopt;
        }
        n.title = record.at("title").get<std::string>();
        n.body = record.at("body").get<std::string>();
        n.fireTime = DateTimeFromText(record.at("fire_time").get<std::string>());
        n.channel = record.value("channel", std::string());
        n.smallIcon = record.value("small_icon", std::string());
        n.largeIcon = record.value("large_icon", std::string());
        if (record.contains("badge_number")) {
            int badge = 0;
            if (ReadId(record["badge_number"], badge)) {
                n.badgeNumber = badge;
            }
        }
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

NotificationManager& NotificationManager::Instance() {
    static NotificationManager manager;
    return manager;
}

std::filesystem::path NotificationManager::ScheduleFile() const {
    return DataFolder::Path() / CallRecorder::Constants::FOLDER / Constants::SCHEDULE_FILE;
}

void NotificationManager::Initialize(std::vector<NotificationChannel> channels) {
    channelList = std::move(channels);
    initialized = true;
    Json ids = Json::array();
    for (const NotificationChannel& channel : channelList) {
        ids.push_back(channel.id);
    }
    recorder.Record("initialize", Json{{"channels", std::move(ids)}});
    // Replaces the list in memory with the one in the file, so anything scheduled before this call
    // is dropped.
    ReadSchedule();
}

std::optional<LocalNotification> NotificationManager::CreateNotification() {
    if (!initialized || creationFails) {
        return std::nullopt;
    }
    return LocalNotification{};
}

int NotificationManager::Schedule(LocalNotification notification) {
    // The id given by the caller is overwritten. It is set before the record and the saved copy
    // are made, so both carry the final one.
    notification.id = nextId++;
    recorder.Record("schedule", ToRecord(notification));
    scheduled.push_back(std::move(notification));
    WriteSchedule();
    // The parameter has been moved from, so the id is read from the stored element.
    return scheduled.back().id;
}

void NotificationManager::CancelAll() {
    recorder.Record("cancel_all", Json{{"count", scheduled.size()}});
    scheduled.clear();
    WriteSchedule();
}

void NotificationManager::DismissAll() {
    recorder.Record("dismiss_all", Json{{"count", shown.size()}});
    shown.clear();
}

void NotificationManager::ShowDue(DateTime now) {
    std::vector<LocalNotification> due;
    // Moves the due entries to the back and keeps the order within both groups. An entry whose
    // time equals now counts as due. Due ones are shown in the order they were scheduled, not by
    // fire time.
    auto notDue = std::stable_partition(scheduled.begin(), scheduled.end(),
                                        [now](const auto& n) { return n.fireTime > now; });
    if (notDue == scheduled.end()) {
        return;
    }
    due.assign(std::make_move_iterator(notDue), std::make_move_iterator(scheduled.end()));
    scheduled.erase(notDue, scheduled.end());
    // Saved before anything is shown, so a program that ends midway does not show the same
    // notifications again after a restart.
    WriteSchedule();
    for (LocalNotification& n : due) {
        recorder.Record("show", Json{{"id", n.id}, {"title", n.title}});
        Notify(n);
        shown.push_back(std::move(n));
    }
}

void NotificationManager::Notify(const LocalNotification& n) const {
    // A custom notifier replaces both the desktop program and the log line.
    if (customNotifier) {
        customNotifier(n);
        return;
    }
    // The "--" marks the end of the options, so a title that begins with a dash is taken as text.
    // When launching is off, the program is not found or the start fails, the text goes to the log
    // instead.
    if (ExternalCommand::LaunchingEnabled() && ExternalCommand::ExistsOnPath(Constants::NOTIFIER) &&
        ExternalCommand::Launch(Constants::NOTIFIER,
                                {"--app-name=Tolv Town", "--", n.title, n.body})) {
        return;
    }
    EngineLog::Log("Notification: " + n.title + " - " + n.body);
}

void NotificationManager::WriteSchedule() const {
    // With file writing off, changes stay in memory and the file keeps its earlier content.
    if (!CallRecorder::FileWriting()) {
        return;
    }
    Json records = Json::array();
    for (const LocalNotification& n : scheduled) {
        records.push_back(ToRecord(n));
    }
    std::string error;
    if (!AtomicFile::Write(ScheduleFile(), records.dump(2), error)) {
        // Said once until a write gets through again: a full disk fails every write.
        if (!writeFailureReported) {
            writeFailureReported = true;
            EngineLog::LogWarning("The notification schedule cannot be written: " + error);
        }
        return;
    }
    writeFailureReported = false;
}

void NotificationManager::ReadSchedule() {
    scheduled.clear();
    std::ifstream in(ScheduleFile());
    // A file that cannot be opened, as on a first run, means an empty schedule and needs no
    // warning.
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const Json records = Json::parse(text.str(), nullptr, false);
    if (!records.is_array()) {
        EngineLog::LogWarning("The notification schedule " + ScheduleFile().string() +
                              " is damaged and starts empty");
        return;
    }
    for (const Json& record : records) {
        if (auto n = FromRecord(record)) {
            // Keeps new ids above those read: after ids 3 and 7 the next one is 8. It never goes
            // down, so a negative id in the file has no effect on it.
            nextId = std::max(nextId, n->id + 1);
            scheduled.push_back(std::move(*n));
        }
    }
}

// Clears the state in memory only. The schedule file stays, and the next Initialize reads it
// again.
void NotificationManager::Reset() {
    recorder.Clear();
    channelList.clear();
    scheduled.clear();
    shown.clear();
    customNotifier = nullptr;
    nextId = 1;
    writeFailureReported = false;
    initialized = false;
    creationFails = false;
}

} // namespace Engine::Platform
