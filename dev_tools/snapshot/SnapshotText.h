#pragma once
// Small pieces shared by the snapshot's sources and writers: UTC times as texts and text as
// bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/Json.h"

namespace Tolv::Dev::Snapshot::SnapshotText {

/// "2026-12-27 12:05:09": the form the snapshot's log lines stamp their time in.
std::string DateTime(Engine::DateTime utc);
/// "12/27/2026 12:05:09": the general form, the same in every locale.
std::string InvariantGeneralDateTime(Engine::DateTime utc);
/// The count of 100-nanosecond intervals since 1 January 1601 UTC.
std::int64_t FileTime(Engine::DateTime utc);

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace Tolv::Dev::Snapshot::SnapshotText
