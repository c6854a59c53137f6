/*
 * Counts infinite time down with the same stepping helper that counts recharges up, by handing it
 * a negated frame time. Removing the component at the end is what makes CurrencyExtensions charge
 * for the currency again.
 */
#include "gameplay/currency/InfiniteCurrencyTimerSystem.h"

#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts)
    : InfiniteCurrencyTimerSystem(contexts, GameplayServices::Time()) {
}

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts,
                                                         ITimeService& timeService)
    : TimedGroupSystem(contexts.meta(), MetaMatcher::InfiniteCurrency(), timeService) {
}

void InfiniteCurrencyTimerSystem::Advance(MetaEntity& currency, float deltaTime) {
    InfiniteCurrencyComponent& infinite = currency.infiniteCurrency();
    const bool secondChanged = StepSeconds(infinite.remainingTime, -static_cast<double>(deltaTime));
    const double remaining = infinite.remainingTime;
    if (secondChanged) {
        currency.ReplaceInfiniteCurrency(remaining);
    }
    // A long frame may overshoot: 0.3 seconds left and a frame of 0.5 gives -0.2, which also ends
    // it.
    if (remaining <= 0.0) {
        currency.RemoveInfiniteCurrency();
    }
}
