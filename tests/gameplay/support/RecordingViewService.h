#pragma once
// A view service for tests: records the entities it is asked to give a view or to take it back
// from, and marks them with a View component (no scene object) as the real service would.

#include <vector>

#include "data_model/generated/Game/GameEntity.h"
#include "gameplay/services/IViewService.h"

class RecordingViewService final : public IViewService {
public:
    std::vector<DataModel::GameEntity*> added;
    std::vector<DataModel::GameEntity*> returned;

    void AddView(DataModel::GameEntity& entity, DataModel::GameContext& /*context*/) override {
        added.push_back(&entity);
        entity.ReplaceView(nullptr);
    }
    void ReturnView(DataModel::GameEntity& entity) override {
        returned.push_back(&entity);
        if (entity.hasView()) {
            entity.RemoveView();
        }
    }
    void OnInit() override {}
    void OnDestroy() override {}
};
