#pragma once
// Gives every entity that gets a Prefab, and has no view yet, a view from the view service.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"
#include "gameplay/services/IViewService.h"

class ViewSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity>,
                         public Engine::Ecs::IInitializeSystem {
public:
    // Takes the view service of GameplayServices.
    explicit ViewSystem(DataModel::Contexts& contexts);
    ViewSystem(DataModel::Contexts& contexts, IViewService& viewService);

    void Initialize() override {}

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
    IViewService& viewService;
};
