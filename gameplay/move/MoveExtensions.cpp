/*
 * Starts moves by writing a Move component that begins at the entity's current Position with zero
 * elapsed time. The speed variants first turn distance into a duration through DurationFor, while
 * AddMove takes the duration as given.
 */
#include "gameplay/move/MoveExtensions.h"

#include <algorithm>

using namespace DataModel;

// Distance 10 at speed 4 gives 2.5; a cap of 2 lowers it to 2, and a cap of -1 leaves 2.5. A cap
// of 0 gives 0, which MoveSystem treats as already finished.
float MoveExtensions::DurationFor(float distance, float speed, float maxDuration) {
    const float duration = distance / (speed == 0.0f ? 1.0f : speed);
    return maxDuration >= 0.0f ? std::min(maxDuration, duration) : duration;
}

void MoveExtensions::AddMove(GameEntity& entity, Engine::Vector3 target, float duration,
                             EaseType easeType, bool bezier) {
    if (!entity.hasPosition()) {
        return;
    }
    entity.ReplaceMove(entity.position().value, target, {}, duration, 0.0f, easeType, bezier);
}

void MoveExtensions::AddMoveWithSpeed(GameEntity& entity, Engine::Vector3 target, float speed,
                                      float maxDuration, EaseType easeType, bool bezier) {
    if (!entity.hasPosition()) {
        return;
    }
    const Engine::Vector3 start = entity.position().value;
    const float duration = DurationFor((target - start).Magnitude(), speed, maxDuration);
    entity.ReplaceMove(start, target, {}, duration, 0.0f, easeType, bezier);
}

void MoveExtensions::AddMoveWithSpeed(GameEntity& entity, GameEntity& targetEntity,
                                      Engine::Vector3 offset, float speed, float maxDuration,
                                      EaseType easeType, bool bezier) {
    if (!entity.hasPosition() || !targetEntity.hasPosition()) {
        return;
    }
    const Engine::Vector3 start = entity.position().value;
    const float distance = (targetEntity.position().value - start).Magnitude();
    // With a target entity set, the target slot holds the offset, which MoveSystem adds to that
    // entity's position each frame. The duration is fixed here and does not change if the target
    // moves away.
    entity.ReplaceMove(start, offset, &targetEntity, DurationFor(distance, speed, maxDuration),
                       0.0f, easeType, bezier);
}
