#pragma once
// The game-state machine: five reactive systems that advance a requested change by one phase per
// frame. They run in this order, so each one sees what the later ones set only in the next frame:
//
//   UpdateActiveGameStateSystem          entered request -> active state (old one destroyed)
//   CompleteEnteringNewGameStateSystem   entering request -> entered, once the old state exited
//   CompleteExitingActiveGameStateSystem exiting active state -> exited, once the request enters
//   StartEnteringNewGameStateSystem      request -> entering, once the old state began to exit
//   StartExitingActiveGameStateSystem    request -> the active state begins to exit
//
// A state kind hooks its own systems on the phase flags (OnEnteringGameState and the kind, ...).
// While a request carries GameStateTransition (its overlay is still animating) the completing
// systems do not collect it. Every phase change writes an information line "[frame] <Phase>
// <entity>".

#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/systems/Feature.h"
#include "engine/ecs/ReactiveSystem.h"

class UpdateActiveGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit UpdateActiveGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
};

class CompleteEnteringNewGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit CompleteEnteringNewGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
};

class CompleteExitingActiveGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit CompleteExitingActiveGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
};

class StartEnteringNewGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit StartEnteringNewGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
};

class StartExitingActiveGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit StartExitingActiveGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
};

// The five machine systems in their order.
class GameStateSystems final : public DataModel::Feature {
public:
    explicit GameStateSystems(DataModel::Contexts& contexts);
};
