#include "gameplay/timed_offer/TimedOfferTimeSystem.h"

#include "framework/time/TimeHelper.h"
#include "gameplay/services/GameplayServices.h"

using Tolv::Framework::Utils::TimeHelper;

TimedOfferTimeSystem::TimedOfferTimeSystem(Contexts& contexts)
    : TimedOfferTimeSystem(contexts, GameplayServices::Time()) {
}

TimedOfferTimeSystem::TimedOfferTimeSystem(Contexts& contexts, ITimeService& timeService)
    : metaContext(contexts.meta())
    , time(timeService) {
}

void TimedOfferTimeSystem::Initialize() {
    offers = &metaContext.GetGroup(MetaMatcher::TimedOffer());
}

void TimedOfferTimeSystem::Execute() {
    if (offers == nullptr || offers->Count() == 0) {
        return;
    }
    const float deltaTime = time.DeltaTime();
    offers->GetEntities(snapshot);
    for (MetaEntity* offer : snapshot) {
        TimedOfferComponent& timedOffer = offer->timedOffer();
        const float old = timedOffer.remainingTime;
        timedOffer.remainingTime -= deltaTime;
        const float remaining = timedOffer.remainingTime;
        if (TimeHelper::IsSecondChanged(old, remaining)) {
            offer->ReplaceTimedOffer(remaining);
        }
        if (remaining < 0.0f) {
            offer->Destroy();
        }
    }
    snapshot.clear();
}
