#pragma once
// Gives every entity that gets a Prefab, and has no view yet, a view from the view service.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"
#include "gameplay/services/IViewService.h"

class ViewSystem final : public Engine::Ecs::ReactiveSystem<GameEntity>,
                         public Engine::Ecs::IInitializeSystem {
public:
    // Takes the view service of GameplayServices.
    explicit ViewSystem(Contexts& contexts);
    ViewSystem(Contexts& contexts, IViewService& viewService);

    void Initialize() override {}

protected:
    bool Filter(GameEntity& entity) override;
    void React(std::vector<GameEntity*>& entities) override;

private:
    GameContext& gameContext;
    IViewService& viewService;
};
