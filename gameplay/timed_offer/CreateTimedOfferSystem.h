#pragma once
// Starts timed offers: a Meta entity flagged CreateTimedOffer gets a TimedOffer running for the
// duration of the TimedOfferConfig of its configuration entry (same unique id), and the flag is
// cleared. A running offer is not restarted; an entity without such a configuration gets no offer
// and an error line. Offers requested before the system existed (the start-up makes them before
// the game root) are started when the systems initialise.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/ReactiveSystem.h"

class CreateTimedOfferSystem final : public Engine::Ecs::ReactiveSystem<DataModel::MetaEntity>,
                                     public Engine::Ecs::IInitializeSystem {
public:
    explicit CreateTimedOfferSystem(DataModel::Contexts& contexts);

    void Initialize() override;

protected:
    bool Filter(DataModel::MetaEntity& entity) override;
    void React(std::vector<DataModel::MetaEntity*>& entities) override;

private:
    void Create(DataModel::MetaEntity& offer);

    DataModel::ConfigContext& configContext;
    DataModel::MetaContext& metaContext;
};
