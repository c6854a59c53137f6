#pragma once
// Advances every running Move by the scaled frame time and replaces the entity's Position, so its
// view follows through the position event. The first frame of a move places the entity at its
// start point; the frame in which the time runs out places it exactly on the target. A move along
// a Bezier arc bends through a control point 2 units above the middle of the straight line, with z
// 0 until it lands. A move towards another entity follows that entity and stops where the mover
// is once the target is destroyed or loses its Position.
//
// A move of duration 0 (or less) lands on its target in its first frame, whatever the frame time.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "gameplay/services/ITimeService.h"

class MoveSystem final : public Engine::Ecs::IInitializeSystem, public Engine::Ecs::IExecuteSystem {
public:
    class Constants {
    public:
        // Height of the Bezier control point above the middle of the straight line.
        static constexpr float BEZIER_HEIGHT = 2.0f;
    };

    // Takes the time service of GameplayServices.
    explicit MoveSystem(DataModel::Contexts& contexts);
    MoveSystem(DataModel::Contexts& contexts, ITimeService& timeService);

    void Initialize() override;
    void Execute() override;

    // currentDuration / duration, taken as 1 (done) for a duration of 0 or less.
    static float Progress(float currentDuration, float duration);

private:
    void Advance(DataModel::GameEntity& entity, float deltaTime);

    DataModel::GameContext& gameContext;
    ITimeService& time;
    Engine::Ecs::Group<DataModel::GameEntity>* movers = nullptr;
    std::vector<DataModel::GameEntity*> snapshot;
};
