/*
 * Fixes the numbers of the tracking answers and turns each into its own name as text.
 */
#pragma once

#include <string_view>

namespace Tolv::Framework::Services::Att {

/// The tracking-authorisation answers, by the platform's numbers.
enum class AttStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

constexpr std::string_view AttStatusName(AttStatus status) {
    switch (status) {
    case AttStatus::NOT_DETERMINED:
        return "NOT_DETERMINED";
    case AttStatus::RESTRICTED:
        return "RESTRICTED";
    case AttStatus::DENIED:
        return "DENIED";
    case AttStatus::AUTHORIZED:
        return "AUTHORIZED";
    }
    // Reached only by a number outside the enum, such as a cast 7.
    return "NOT_DETERMINED";
}

} // namespace Tolv::Framework::Services::Att
