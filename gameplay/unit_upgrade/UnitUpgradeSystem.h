#pragma once
// Raises a unit kind's level on request (UnitUpgrade on its Meta entity): leaving level L costs
// upgradeCosts[L - 1] of the kind's costCurrency; a kind with k costs tops out at level k + 1.
// When the currency can afford it, the cost is spent, the level rises by one and the tutorial and
// analytics hear of it. The request is cleared in every case.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class UnitUpgradeSystem final : public Engine::Ecs::ReactiveSystem<DataModel::MetaEntity> {
public:
    explicit UnitUpgradeSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::MetaEntity& entity) override;
    void React(std::vector<DataModel::MetaEntity*>& entities) override;

private:
    void Upgrade(DataModel::MetaEntity& unit);

    DataModel::MetaContext& metaContext;
    DataModel::ConfigContext& configContext;
};
