#include "gameplay/currency/InfiniteCurrencyTimerSystem.h"

#include "framework/time/TimeHelper.h"
#include "gameplay/services/GameplayServices.h"

using Tolv::Framework::Utils::TimeHelper;

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts)
    : InfiniteCurrencyTimerSystem(contexts, GameplayServices::Time()) {
}

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts,
                                                         ITimeService& timeService)
    : metaContext(contexts.meta())
    , time(timeService) {
}

void InfiniteCurrencyTimerSystem::Initialize() {
    timers = &metaContext.GetGroup(MetaMatcher::InfiniteCurrency());
}

void InfiniteCurrencyTimerSystem::Execute() {
    if (timers == nullptr || timers->Count() == 0) {
        return;
    }
    const double deltaTime = time.DeltaTime();
    timers->GetEntities(snapshot);
    for (MetaEntity* currency : snapshot) {
        InfiniteCurrencyComponent& infinite = currency->infiniteCurrency();
        const double old = infinite.remainingTime;
        infinite.remainingTime -= deltaTime;
        const double remaining = infinite.remainingTime;
        if (TimeHelper::IsSecondChanged(old, remaining)) {
            currency->ReplaceInfiniteCurrency(remaining);
        }
        if (remaining <= 0.0) {
            currency->RemoveInfiniteCurrency();
        }
    }
    snapshot.clear();
}
