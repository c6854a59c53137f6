/*
 * Turns a moment into a row's Date text, dropping fractions of a second and using the device's
 * time zone.
 */
#include "framework/persistence/DatabaseItem.h"

#include <ctime>

namespace Tolv::Framework::Services::Persistence {

std::string DatabaseItem::FormatDate(std::chrono::system_clock::time_point moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // A four-digit year gives 19 characters, well within the buffer; the returned length leaves
    // out the terminating null.
    std::size_t length = std::strftime(text, sizeof text, Constants::DATE_FORMAT, &local);
    return std::string(text, length);
}

} // namespace Tolv::Framework::Services::Persistence
