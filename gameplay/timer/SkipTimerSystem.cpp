/*
 * Matches skip requests with active timers and takes the price from the Meta context before
 * finishing the timer.
 */
#include "gameplay/timer/SkipTimerSystem.h"

#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/timer/TimerExtensions.h"

using namespace DataModel;

SkipTimerSystem::SkipTimerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::SkipTimer().Added()})
    , metaContext(contexts.meta()) {
}

bool SkipTimerSystem::Filter(GameEntity& entity) {
    // Guarantees that the at() lookup in React finds the timer.
    return entity.hasSkipTimer() && TimerExtensions::HasTimer(entity, entity.skipTimer().timerId);
}

void SkipTimerSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        TimerData& timer = entity->timer().activeTimers.at(entity->skipTimer().timerId);
        if (!timer.skipData) {
            continue;
        }
        const TimerSkipData price = *timer.skipData;
        if (CurrencyExtensions::CanAfford(metaContext, price.currencyId, price.currencyAmount)) {
            CurrencyExtensions::SpendCurrency(metaContext, price.currencyId, price.currencyAmount);
            // TimerSystem expires only what is past its duration: a 30 s timer set to 30 goes at
            // the next step, for instance at 30.016.
            timer.current = timer.duration;
        }
    }
}
