#pragma once
// Raises the castle a level once its strikes exceed its health: with level L and D strikes, when
// L x 100 < D the castle becomes level L + 1 with 0 strikes. So a castle of level L rises after
// its (L x 100 + 1)-th strike, at most one level per run.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class CastleLevelSystem final : public Engine::Ecs::ReactiveSystem<DataModel::MetaEntity> {
public:
    explicit CastleLevelSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::MetaEntity& entity) override;
    void React(std::vector<DataModel::MetaEntity*>& entities) override;
};
