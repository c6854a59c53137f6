/*
 * Tells when a running timer crosses a whole second and turns durations in seconds into text. Both
 * formatters first convert to whole milliseconds, then cut that count into units with integer
 * division and remainder, so no floating-point error builds up between units. The conversion is
 * also where durations that are not finite or too large are rejected.
 */
#include "framework/time/TimeHelper.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Tolv::Framework::Utils {

namespace {

// The duration in whole milliseconds, rounded to the nearest one.
std::int64_t ToMilliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    // Beyond this the count no longer fits the span's 100 ns ticks.
    constexpr double limit = 9.2e14;
    // Checked before rounding, because llround has no defined result for a value that does not
    // fit. The limit of 9.2e14 ms is 9.2e18 ticks, just under the 64-bit maximum of about 9.22e18.
    if (!std::isfinite(ms) || std::fabs(ms) > limit) {
        throw std::invalid_argument("TimeHelper: duration out of range");
    }
    return std::llround(ms);
}

// Pads to at least two digits and never cuts: 7 gives "07" and 123 gives "123".
std::string TwoDigits(std::int64_t value) {
    std::array<char, 24> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02lld", static_cast<long long>(value));
    return buffer.data();
}

} // namespace

bool TimeHelper::IsSecondChanged(float oldValue, float newValue) {
    // Floor rounds downwards below zero too, so going from 0.5 to -0.5 counts as a change (0 to
    // -1).
    return std::floor(oldValue) != std::floor(newValue);
}

bool TimeHelper::IsSecondChanged(double oldValue, double newValue) {
    // Floors are whole numbers, so two different ones are at least 1 apart.
    return std::fabs(std::floor(oldValue) - std::floor(newValue)) >= 1.0;
}

std::string TimeHelper::FormatTime(double seconds) {
    // For 3725 seconds the count is 3,725,000 ms, which splits into 1 hour, 62 % 60 = 2 minutes
    // and 3725 % 60 = 5 seconds, giving "01:02:05".
    const std::int64_t ms = std::llabs(ToMilliseconds(seconds));
    const std::int64_t days = ms / 86'400'000;
    const std::int64_t hours = ms / 3'600'000 % 24;
    const std::int64_t minutes = ms / 60'000 % 60;
    const std::int64_t secs = ms / 1000 % 60;
    if (seconds < 60) {
        return TwoDigits(secs);
    }
    if (seconds < 3600) {
        return TwoDigits(minutes) + ":" + TwoDigits(secs);
    }
    if (seconds < 86400) {
        return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    }
    return std::to_string(days) + ":" + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" +
           TwoDigits(secs);
}

std::string TimeHelper::FormatTimeChars(double seconds, bool showDays, int detailDepth) {
    // Components of a negative span are negative, so nothing of it is written.
    const std::int64_t ms = ToMilliseconds(seconds);
    const std::int64_t days = ms / 86'400'000;
    const std::int64_t hours = ms / 3'600'000 % 24;
    const std::int64_t minutes = ms / 60'000 % 60;
    const std::int64_t secs = ms / 1000 % 60;
    const std::int64_t millis = ms % 1000;

    std::string text;
    // Only a unit that is written uses up depth; a zero unit is skipped for free. With depth 2,
    // 3725.5 seconds gives "1h 2m" and 3605 seconds gives "1h 5s".
    int depth = detailDepth;
    if (showDays) {
        if (depth >= 1 && days >= 1) {
            text += std::to_string(days) + "d ";
            --depth;
        }
        if (depth >= 1 && hours >= 1) {
            text += std::to_string(hours) + "h ";
            --depth;
        }
    } else if (depth >= 1 && (days >= 1 || hours >= 1)) {
        // Without days, 90000 seconds is 1 * 24 + 1 and reads "25h".
        text += std::to_string(days * 24 + hours) + "h ";
        --depth;
    }
    if (depth >= 1 && minutes >= 1) {
        text += std::to_string(minutes) + "m ";
        --depth;
    }
    if (depth >= 1 && (secs >= 1 || millis >= 1)) {
        const float value = static_cast<float>(secs) + static_cast<float>(millis) / 1000.0f;
        std::array<char, 32> buffer{};
        // The %g format drops trailing zeros, so 5 s and 500 ms read "5.5" and a whole 5 reads
        // "5".
        std::snprintf(buffer.data(), buffer.size(), "%.7g", static_cast<double>(value));
        text += buffer.data();
        text += "s ";
    }
    // Each unit ends in a space to part it from the next; the last one is removed here.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace Tolv::Framework::Utils
