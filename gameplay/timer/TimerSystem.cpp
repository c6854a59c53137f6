/*
 * Steps each active timer of an entity, writes the result back into the component and moves
 * finished timers to the expired map. Advance works on copies of ids and data because both the
 * erase and the replaces change the component during the walk. Cleanup then ends the short life of
 * the expired entries.
 */
#include "gameplay/timer/TimerSystem.h"

#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

TimerSystem::TimerSystem(Contexts& contexts) : TimerSystem(contexts, GameplayServices::Time()) {
}

TimerSystem::TimerSystem(Contexts& contexts, ITimeService& timeService)
    : TimedGroupSystem(contexts.game(),
                       GameMatcher::AllOf({GameMatcher::Timer()}).NoneOf({GameMatcher::Blocked()}),
                       timeService) {
}

void TimerSystem::Advance(GameEntity& entity, float deltaTime) {
    timerIds.clear();
    timerData.clear();
    for (const auto& [id, data] : entity.timer().activeTimers) {
        timerIds.push_back(id);
        timerData.push_back(data);
    }
    for (std::size_t i = 0; i < timerIds.size(); ++i) {
        const std::string& id = timerIds[i];
        TimerData& data = timerData[i];
        const bool secondChanged = StepSeconds(data.current, deltaTime);
        // Each replace puts a new component in place: fetch it again after one.
        entity.timer().activeTimers.at(id).current = data.current;
        if (secondChanged) {
            entity.ReplaceTimer(entity.timer().activeTimers, entity.timer().expiredTimers);
        }
        // Strictly greater: a 10 s timer at exactly 10 stays active, and one going from 9.99 to
        // 10.01 expires.
        if (data.current > data.duration) {
            TimerComponent& timer = entity.timer();
            timer.activeTimers.erase(id);
            timer.expiredTimers.insert_or_assign(id, data);
            entity.ReplaceTimer(timer.activeTimers, timer.expiredTimers);
        }
    }
}

void TimerSystem::Cleanup() {
    // Removing Timer takes the entity out of the group, which is possible here because
    // ForEachMember walks a snapshot.
    ForEachMember([](GameEntity& entity) {
        entity.timer().expiredTimers.clear();
        if (entity.timer().activeTimers.empty()) {
            entity.RemoveTimer();
        }
    });
}
