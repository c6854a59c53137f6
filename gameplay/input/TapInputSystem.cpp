/*
 * Recognises taps by carrying state from the down to the up, and double taps by carrying it from
 * one up to the next. OnDown records the target's id, the start point and the time; OnUpdate can
 * only cancel the tracking; OnUp decides and clears the touch. previousUid and doubleTapTimer
 * outlive the touch, and OnExecute expires them.
 */
#include "gameplay/input/TapInputSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/Time.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/input/TouchTarget.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

TapInputSystem::TapInputSystem(Contexts& contexts)
    : AbstractInputSystem(contexts)
    , gameContext(contexts.game())
    , timeService(GameplayServices::Time()) {
}

void TapInputSystem::OnDown(InputEntity& inputEntity) {
    std::string uid = TouchTarget::Find(gameContext, inputEntity,
                                        [](const GameEntity& e) { return e.isTappable(); });
    if (uid.empty()) {
        return;
    }
    startScreenPosition = inputEntity.inputData().screenPosition;
    currentUid = std::move(uid);
    trackDragging = true;
    downTime = Engine::Time::UnscaledTimeSinceStart();
}

void TapInputSystem::OnUpdate(InputEntity& inputEntity) {
    if (!trackDragging) {
        return;
    }
    const Engine::Vector2 moved = inputEntity.inputData().screenPosition - startScreenPosition;
    // The leading :: reaches the global Constants, since the plain name means this class's nested
    // one. Squared lengths are compared, which avoids a square root.
    if (::Constants::Input::DRAG_THRESHOLD_SQR() <= moved.SqrMagnitude()) {
        trackDragging = false;
    }
}

void TapInputSystem::OnUp(InputEntity& inputEntity) {
    const Engine::Vector2 moved = inputEntity.inputData().screenPosition - startScreenPosition;
    const bool quick =
        Engine::Time::UnscaledTimeSinceStart() - downTime <= Constants::TAP_TIME_LIMIT;
    // The distance is tested again because the up event has its own position, which no update need
    // have reported.
    if (trackDragging && quick && moved.SqrMagnitude() < ::Constants::Input::DRAG_THRESHOLD_SQR()) {
        // The entity is looked up afresh by id, so one that vanished during the touch is simply
        // not flagged.
        if (GameEntity* entity =
                ContextsExtensions::GetEntityWithUniqueId(gameContext, currentUid)) {
            entity->isTapped(true);
            doubleTapTimer = 0.0f;
            if (!previousUid.empty() && previousUid == currentUid) {
                entity->isDoubleTapped(true);
                // Clearing both ids makes the assignment below store an empty one. For three quick
                // taps on A, the first remembers A, the second flags the double tap and forgets A,
                // and the third starts over.
                previousUid.clear();
                currentUid.clear();
            }
            previousUid = currentUid;
        }
    }
    trackDragging = false;
    currentUid.clear();
}

void TapInputSystem::OnExecute() {
    if (previousUid.empty()) {
        return;
    }
    // The gap between taps runs on the time service's delta, unlike the tap length, which uses
    // unscaled time.
    doubleTapTimer += timeService.DeltaTime();
    if (doubleTapTimer > ::Constants::Input::DOUBLE_TAP_TIME_THRESHOLD) {
        doubleTapTimer = 0.0f;
        previousUid.clear();
    }
}
