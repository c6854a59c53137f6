#pragma once
// Named countdowns on a Game entity: each runs for its duration and may carry a price that
// finishes it at once. TimerSystem advances them; SkipTimerSystem pays for skips.

#include <optional>
#include <string>

#include "data_model/generated/Game/GameEntity.h"

class TimerExtensions {
public:
    TimerExtensions() = delete;

    // Starts a timer at `startingDuration` seconds run, giving the entity a Timer (with empty
    // maps) when it has none; the timer joins the active ones in place, without an event. An id
    // that is still active is restarted with the new values and a warning, since callers are
    // expected to test HasTimer first.
    static void AddTimer(DataModel::GameEntity& entity, const std::string& id, float duration,
                         bool offline = false,
                         const std::optional<DataModel::TimerSkipData>& skipData = std::nullopt,
                         float startingDuration = 0.0f);

    // Whether the entity has an active timer of the id.
    static bool HasTimer(const DataModel::GameEntity& entity, const std::string& id);

    // Drops an active timer, without an event; nothing happens when there is none.
    static void RemoveTimer(DataModel::GameEntity& entity, const std::string& id);
};
