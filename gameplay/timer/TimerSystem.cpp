#include "gameplay/timer/TimerSystem.h"

#include "framework/time/TimeHelper.h"
#include "gameplay/services/GameplayServices.h"

using Tolv::Framework::Utils::TimeHelper;

TimerSystem::TimerSystem(Contexts& contexts) : TimerSystem(contexts, GameplayServices::Time()) {
}

TimerSystem::TimerSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext(contexts.game())
    , time(timeService) {
}

void TimerSystem::Initialize() {
    timers = &gameContext.GetGroup(
        GameMatcher::AllOf({GameMatcher::Timer()}).NoneOf({GameMatcher::Blocked()}));
}

void TimerSystem::Execute() {
    if (timers == nullptr || timers->Count() == 0) {
        return;
    }
    const float deltaTime = time.DeltaTime();
    timers->GetEntities(snapshot);
    for (GameEntity* entity : snapshot) {
        Advance(*entity, deltaTime);
    }
    snapshot.clear();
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
        const float old = data.current;
        data.current = old + deltaTime;
        // Each replace puts a new component in place: fetch it again after one.
        entity.timer().activeTimers.at(id).current = data.current;
        if (TimeHelper::IsSecondChanged(old, data.current)) {
            entity.ReplaceTimer(entity.timer().activeTimers, entity.timer().expiredTimers);
        }
        if (data.current > data.duration) {
            TimerComponent& timer = entity.timer();
            timer.activeTimers.erase(id);
            timer.expiredTimers.insert_or_assign(id, data);
            entity.ReplaceTimer(timer.activeTimers, timer.expiredTimers);
        }
    }
}

void TimerSystem::Cleanup() {
    if (timers == nullptr || timers->Count() == 0) {
        return;
    }
    timers->GetEntities(snapshot);
    for (GameEntity* entity : snapshot) {
        entity->timer().expiredTimers.clear();
        if (entity->timer().activeTimers.empty()) {
            entity->RemoveTimer();
        }
    }
    snapshot.clear();
}
