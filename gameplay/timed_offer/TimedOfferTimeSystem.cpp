/*
 * Lowers the remaining time of each offer in the group by passing a negative step to StepSeconds,
 * and destroys the offer's entity once the time is below zero.
 */
#include "gameplay/timed_offer/TimedOfferTimeSystem.h"

#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

TimedOfferTimeSystem::TimedOfferTimeSystem(Contexts& contexts)
    : TimedOfferTimeSystem(contexts, GameplayServices::Time()) {
}

TimedOfferTimeSystem::TimedOfferTimeSystem(Contexts& contexts, ITimeService& timeService)
    : TimedGroupSystem(contexts.meta(), MetaMatcher::TimedOffer(), timeService) {
}

void TimedOfferTimeSystem::Advance(MetaEntity& offer, float deltaTime) {
    TimedOfferComponent& timedOffer = offer.timedOffer();
    const bool secondChanged = StepSeconds(timedOffer.remainingTime, -deltaTime);
    // Copied out, since a replace puts a new component in place and the reference above must not
    // be read after it.
    const float remaining = timedOffer.remainingTime;
    if (secondChanged) {
        offer.ReplaceTimedOffer(remaining);
    }
    if (remaining < 0.0f) {
        offer.Destroy();
    }
}
