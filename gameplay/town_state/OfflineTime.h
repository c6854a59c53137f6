#pragma once
// The time the player was away, from the date of a save to now, as the offline time that
// recharges, timers and the unit spawner move on by.

#include <string_view>

#include "engine/records/Json.h"

struct OfflineTime {
    struct Constants {
        /// The most time away that counts: a century, far beyond any real absence, so that a
        /// save dated long ago moves counters on by a finite amount.
        static constexpr double MAX_SECONDS = 100.0 * 365.25 * 24 * 3600;
    };

    /// Seconds from `saved` to `now`, worked out in doubles so that no pair of dates overflows;
    /// 0 for a save dated in the future (with a log line naming `what`, the record).
    static float Since(Engine::DateTime saved, Engine::DateTime now, std::string_view what);
};
