#pragma once
// Starting moves of Game entities. Each helper replaces any running Move, so a new move cancels
// the old one; an entity without a Position is not moved. A speed of 0 counts as 1; a maxDuration
// of 0 or more caps the duration. MoveSystem advances the moves.

#include "data_model/generated/Game/GameEntity.h"

class MoveExtensions {
public:
    MoveExtensions() = delete;

    static void AddMove(DataModel::GameEntity& entity, Engine::Vector3 target, float duration,
                        DataModel::EaseType easeType = DataModel::EaseType::Lerp,
                        bool bezier = false);

    // The duration is the distance to the target divided by the speed.
    static void AddMoveWithSpeed(DataModel::GameEntity& entity, Engine::Vector3 target, float speed,
                                 float maxDuration = -1.0f,
                                 DataModel::EaseType easeType = DataModel::EaseType::Lerp,
                                 bool bezier = false);

    // Towards another entity: the target point is that entity's position plus `offset`, followed
    // as it moves. The duration comes from the distance between the two positions (without the
    // offset). Nothing unless both entities have a Position.
    static void AddMoveWithSpeed(DataModel::GameEntity& entity, DataModel::GameEntity& targetEntity,
                                 Engine::Vector3 offset, float speed, float maxDuration = -1.0f,
                                 DataModel::EaseType easeType = DataModel::EaseType::Lerp,
                                 bool bezier = false);

    // The time of a move over `distance` at `speed` (0 counting as 1), capped by maxDuration.
    static float DurationFor(float distance, float speed, float maxDuration);
};
