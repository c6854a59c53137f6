/*
 * Edits the active timers of an entity directly in its Timer component, which AddTimer creates on
 * first use. The edits raise no replace, so listeners hear of a new timer only when TimerSystem
 * next replaces the component.
 */
#include "gameplay/timer/TimerExtensions.h"

#include <utility>

#include "framework/debug/Dbg.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

void TimerExtensions::AddTimer(GameEntity& entity, const std::string& id, float duration,
                               bool offline, const std::optional<TimerSkipData>& skipData,
                               float startingDuration) {
    if (!entity.hasTimer()) {
        entity.AddTimer({}, {});
    }
    TimerData timer{startingDuration, duration, offline, skipData};
    // The second member is false when the id was already there and its data was overwritten.
    const bool added = entity.timer().activeTimers.insert_or_assign(id, std::move(timer)).second;
    if (!added) {
        Dbg::LogWarning("Timer \"" + id + "\" was still running and starts again");
    }
}

bool TimerExtensions::HasTimer(const GameEntity& entity, const std::string& id) {
    return entity.hasTimer() && entity.timer().activeTimers.contains(id);
}

void TimerExtensions::RemoveTimer(GameEntity& entity, const std::string& id) {
    if (entity.hasTimer()) {
        entity.timer().activeTimers.erase(id);
    }
}
