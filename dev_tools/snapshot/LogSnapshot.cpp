/*
 * Collects engine log entries in one growing string, from construction on, and returns that text
 * on Take without clearing it, so a later snapshot repeats the earlier lines.
 */
#include "dev_tools/snapshot/LogSnapshot.h"

#include "dev_tools/snapshot/SnapshotText.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/DeviceClock.h"

namespace Tolv::Dev::Snapshot {

// The subscription is the last member, so the text and the counter exist before the first entry
// arrives and outlive the subscription. The callback holds `this`, so the object must stay at its
// address.
LogSnapshot::LogSnapshot()
    : subscription(
          Engine::EngineLog::Subscribe([this](const Engine::LogEntry& entry) { Record(entry); })) {
}

void LogSnapshot::Record(const Engine::LogEntry& entry) {
    const bool error =
        entry.level == Engine::LogLevel::Error || entry.level == Engine::LogLevel::Exception;
    if (error && errors >= Constants::MAX_ERRORS) {
        return;
    }
    const std::string now = SnapshotText::DateTime(Engine::Platform::DeviceClock::Now());
    stringBuilder += "[" + now + "] [" + std::string(Engine::ToString(entry.level)) + "] " +
                     entry.message + "\n" + entry.stackTrace + "\n";
    // Only errors advance the counter: the 30th raises it from 29 to 30 and adds the cap line, and
    // the 31st is stopped by the check above.
    if (error && ++errors == Constants::MAX_ERRORS) {
        stringBuilder += "[" + now + "] " + Constants::CAP_TEXT + "\n";
    }
}

std::vector<std::uint8_t> LogSnapshot::Take() {
    return SnapshotText::Bytes(stringBuilder);
}

} // namespace Tolv::Dev::Snapshot
