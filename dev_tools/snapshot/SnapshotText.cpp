/*
 * Turns UTC time points into text and into file time. Both text forms go through Parts, which
 * breaks a time into calendar fields without applying a time zone.
 */
#include "dev_tools/snapshot/SnapshotText.h"

#include <chrono>
#include <ctime>

namespace Tolv::Dev::Snapshot::SnapshotText {

namespace {

std::tm Parts(Engine::DateTime utc) {
    // Floor goes to the earlier second, before 1970 too: -0.5 s becomes -1 s.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(utc));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

// 1 January 1601 to 1 January 1970, in 100-nanosecond intervals.
constexpr std::int64_t FILE_TIME_OF_UNIX_EPOCH = 116444736000000000;

} // namespace

std::string DateTime(Engine::DateTime utc) {
    const std::tm parts = Parts(utc);
    char text[64];
    // strftime returns the number of characters written, here 19, which becomes the string's
    // length.
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts)};
}

std::string InvariantGeneralDateTime(Engine::DateTime utc) {
    const std::tm parts = Parts(utc);
    char text[64];
    return {text, std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts)};
}

std::int64_t FileTime(Engine::DateTime utc) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // One second after the Unix epoch gives 116444736000000000 + 10000000 = 116444736010000000.
    return FILE_TIME_OF_UNIX_EPOCH + std::chrono::floor<Ticks>(utc.time_since_epoch()).count();
}

} // namespace Tolv::Dev::Snapshot::SnapshotText
