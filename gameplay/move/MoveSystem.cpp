/*
 * Steps the entities that have both Move and Position once per Execute. Initialize must run first
 * to obtain the group; until then Execute does nothing. Execute copies the group into a snapshot
 * and passes each entity that still qualifies to Advance, which computes the new point, adds the
 * frame time and either keeps or removes the Move.
 */
#include "gameplay/move/MoveSystem.h"

#include "gameplay/services/GameplayServices.h"
#include "ui_framework/easing/Easing.h"

using namespace DataModel;

using Tolv::UISystem::Easing;

MoveSystem::MoveSystem(Contexts& contexts) : MoveSystem(contexts, GameplayServices::Time()) {
}

MoveSystem::MoveSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext(contexts.game())
    , time(timeService) {
}

float MoveSystem::Progress(float currentDuration, float duration) {
    return duration > 0.0f ? currentDuration / duration : 1.0f;
}

void MoveSystem::Initialize() {
    movers =
        &gameContext.GetGroup(GameMatcher::AllOf({GameMatcher::Move(), GameMatcher::Position()}));
}

void MoveSystem::Execute() {
    if (movers == nullptr || movers->Count() == 0) {
        return;
    }
    const float deltaTime = time.DeltaTime();
    // Advance can remove Move, which changes the group's membership, so the loop walks a copy.
    movers->GetEntities(snapshot);
    for (GameEntity* entity : snapshot) {
        // An earlier mover's position event cannot run here, but a snapshot entity may have lost
        // its move through another entity's change.
        if (entity->IsEnabled() && entity->hasMove() && entity->hasPosition()) {
            Advance(*entity, deltaTime);
        }
    }
    snapshot.clear();
}

void MoveSystem::Advance(GameEntity& entity, float deltaTime) {
    MoveComponent& move = entity.move();
    // Progress is taken before the frame time is added. With duration 1 and frames of 0.25, the
    // entity is placed at progress 0, 0.25 and 0.5, and the fourth frame reaches 1.0 and lands on
    // the target.
    const float t = Progress(move.currentDuration, move.duration);

    Engine::Vector3 target = move.targetPosition;
    // WasSet separates a move to a fixed point from one whose followed entity has since gone; both
    // could otherwise look like a null entity.
    if (move.targetEntity.WasSet()) {
        GameEntity* followed = move.targetEntity.Get();
        if (followed == nullptr || followed->isDestroyed() || !followed->hasPosition()) {
            entity.RemoveMove();
            return;
        }
        target = followed->position().value + move.targetPosition;
    }

    const Engine::Vector3 start = move.startPosition;
    Engine::Vector3 position;
    if (move.bezier) {
        // From (0, 0) to (4, 2) the control point is (2, 3): the midpoint (2, 1) raised by 2.
        const Engine::Vector2 control{(target.x + start.x) / 2.0f,
                                      (target.y + start.y) / 2.0f + Constants::BEZIER_HEIGHT};
        const Engine::Vector2 point =
            Easing::Bezier(t, {target.x, target.y}, control, {start.x, start.y});
        position = {point.x, point.y, 0.0f};
    } else {
        const float e = Easing::Ease(move.easeType, 0.0f, 1.0f, t);
        position = start + (target - start) * e;
    }

    move.currentDuration += deltaTime;
    if (Progress(move.currentDuration, move.duration) >= 1.0f) {
        // The move reference must not be used after this; target is a local copy, so it can still
        // be assigned.
        entity.RemoveMove();
        position = target;
    }
    entity.ReplacePosition(position);
}
