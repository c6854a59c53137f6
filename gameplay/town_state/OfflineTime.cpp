#include "gameplay/town_state/OfflineTime.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/EngineLog.h"

float OfflineTime::Since(Engine::DateTime saved, Engine::DateTime now, std::string_view what) {
    using Seconds = std::chrono::duration<double>;
    // Each date on its own as seconds since the epoch: a difference of the clock's integer ticks
    // could overflow for a date far enough from now.
    const double away = std::chrono::duration_cast<Seconds>(now.time_since_epoch()).count() -
                        std::chrono::duration_cast<Seconds>(saved.time_since_epoch()).count();
    if (away < 0) {
        Engine::EngineLog::LogWarning("The saved " + std::string(what) +
                                      " is dated in the future; no offline time is added");
        return 0;
    }
    return static_cast<float>(std::min(away, Constants::MAX_SECONDS));
}
