/*
 * Adds a running offer's remaining time to a product element. Initialize lets the base class
 * resolve the product, finds the offer with the same id and listens to it; each notice then
 * becomes a formatted text. The offer handle remembers where the listener was added, so it must be
 * released before another product is taken.
 */
#include "screens/shop/TimedOfferViewModel.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "framework/time/TimeHelper.h"

using namespace DataModel;

void TimedOfferViewModel::Initialize(const std::any& argument) {
    Unsubscribe(); // a pooled card started again for another product
    remainingTime.clear();
    // Must come before the lookup, which uses the entry and product id it sets.
    IAPViewModel::Initialize(argument);
    const ConfigEntity* entry = CurrentConfigEntity();
    MetaEntity* running = entry != nullptr ? ContextsExtensions::GetEntityWithUniqueId(
                                                 Contexts::sharedInstance().meta(), ProductId())
                                           : nullptr;
    // No running offer: the text cleared above is announced, so no old time stays on the card.
    if (running == nullptr) {
        OnPropertyChanged("RemainingTime");
        return;
    }
    running->AddTimedOfferListener(static_cast<ITimedOfferListener*>(this));
    offer = running;
    // Shows the current time at once instead of waiting for the next change.
    if (running->hasTimedOffer()) {
        OnTimedOffer(*running, running->timedOffer().remainingTime);
    }
}

void TimedOfferViewModel::OnTimedOffer(MetaEntity& /*entity*/, float remaining) {
    remainingTime = Tolv::Framework::Utils::TimeHelper::FormatTime(remaining);
    OnPropertyChanged("RemainingTime");
}

void TimedOfferViewModel::Destroy() {
    Unsubscribe();
    IAPViewModel::Destroy();
}

void TimedOfferViewModel::OnDestroyed() {
    Unsubscribe();
    IAPViewModel::OnDestroyed();
}

void TimedOfferViewModel::Unsubscribe() {
    // The offer may have ended (and its entity been reused) since: only a live one is told.
    if (MetaEntity* running = offer.Get(); running != nullptr && running->hasTimedOfferListener()) {
        running->RemoveTimedOfferListener(static_cast<ITimedOfferListener*>(this));
    }
    // Emptied so that Destroy followed by OnDestroyed removes the listener only once.
    offer.Reset();
}

void TimedOfferViewModel::RegisterType() {
    RegisterProductType<TimedOfferViewModel>("TimedOfferViewModel");
}
