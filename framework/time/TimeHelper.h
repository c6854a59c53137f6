#pragma once
// Whole-second change tests for running timers and the duration texts of the timer views.

#include <string>

namespace Tolv::Framework::Utils {

class TimeHelper {
public:
    TimeHelper() = delete;

    // True when the whole-second parts (floor) of the two values differ: timers replace their
    // component only then.
    static bool IsSecondChanged(float oldValue, float newValue);
    static bool IsSecondChanged(double oldValue, double newValue);

    // "ss", "mm:ss", "hh:mm:ss" or "d:hh:mm:ss" by the size of the duration; fractions of a second
    // are dropped and the sign is not shown. Throws std::invalid_argument for durations that are
    // not finite or too large to count in milliseconds.
    static std::string FormatTime(double seconds);
    // Unit text such as "1h 2m 5.5s": at most `detailDepth` units, days folded into hours unless
    // `showDays`. A duration of 0 (or a negative one) gives "".
    static std::string FormatTimeChars(double seconds, bool showDays = false, int detailDepth = 4);
};

} // namespace Tolv::Framework::Utils
