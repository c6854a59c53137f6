#pragma once
// The card of a running timed offer: the product's element with the offer's remaining time,
// formatted once a second as the offer counts down. A card whose product has no running offer
// shows no time and listens to nothing; a card that outlives its offer lets go of it quietly.

#include <any>
#include <string>

#include "data_model/generated/listeners/ITimedOfferListener.h"
#include "engine/ecs/EntityHandle.h"
#include "screens/shop/IAPViewModel.h"

class TimedOfferViewModel final : public IAPViewModel, public DataModel::ITimedOfferListener {
public:
    TimedOfferViewModel() = default;
    TimedOfferViewModel(const TimedOfferViewModel& other) : IAPViewModel(other) {}

    std::string RemainingTime() const { return remainingTime; }
    /// The offer listened to, or null.
    DataModel::MetaEntity* Offer() const { return offer.Get(); }

    void Initialize(const std::any& argument) override;
    void Destroy() override;
    void OnTimedOffer(DataModel::MetaEntity& entity, float remaining) override;

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(TimedOfferViewModel, IAPViewModel,
                               TOLV_VIEW_MODEL_PROPERTY(RemainingTime))

protected:
    void OnDestroyed() override;

private:
    void Unsubscribe();

    std::string remainingTime;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> offer;
};
