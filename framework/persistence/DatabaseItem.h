#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Tolv::Framework::Services::Persistence {

/// One row of the "DatabaseItem" table of "gameDB".
struct DatabaseItem {
    struct Constants {
        /// strftime form of the stored date: 24-hour local time, whole seconds, no zone.
        static constexpr const char* DATE_FORMAT = "%Y-%m-%d %H:%M:%S";
    };

    std::string Key;
    /// The value as JSON text; absent (NULL) only in rows written by someone else.
    std::optional<std::string> Data;
    /// The local time of the key's last Set, as stored: "2024-03-05 17:04:09".
    std::string Date;

    /// A moment on the device's local clock in the stored date form.
    static std::string FormatDate(std::chrono::system_clock::time_point moment);
};

} // namespace Tolv::Framework::Services::Persistence
