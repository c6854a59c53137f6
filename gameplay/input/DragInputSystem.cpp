/*
 * Turns a touch into pick-up, dragging and put-down components on one game entity. A press only
 * records the target and the starting point (trackDragging); the pick-up waits until the finger
 * has moved far enough (dragging), so a plain tap changes nothing on the entity. Release ends both
 * stages.
 */
#include "gameplay/input/DragInputSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/input/TouchTarget.h"

using namespace DataModel;

DragInputSystem::DragInputSystem(Contexts& contexts)
    : AbstractInputSystem(contexts)
    , gameContext(contexts.game()) {
}

void DragInputSystem::OnDown(InputEntity& inputEntity) {
    std::string uid = TouchTarget::Find(gameContext, inputEntity,
                                        [](const GameEntity& e) { return e.isDraggable(); });
    if (uid.empty()) {
        return;
    }
    startScreenPosition = inputEntity.inputData().screenPosition;
    // The id is kept instead of a pointer, because the entity may be destroyed between events;
    // each later event looks it up again.
    currentUid = std::move(uid);
    trackDragging = true;
}

void DragInputSystem::OnUpdate(InputEntity& inputEntity) {
    if (!trackDragging) {
        return;
    }
    const Engine::Vector2 screen = inputEntity.inputData().screenPosition;
    GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(gameContext, currentUid);
    // Squared lengths are compared, which saves a square root: a move of {3, 4} counts as 25.
    if (!dragging &&
        (screen - startScreenPosition).SqrMagnitude() > ::Constants::Input::DRAG_THRESHOLD_SQR()) {
        // The target vanished before the drag began, so tracking stops and later updates return
        // early.
        if (entity == nullptr) {
            trackDragging = false;
            currentUid.clear();
            return;
        }
        entity->isPickup(true);
        dragging = true;
    }
    // The update that crosses the threshold also writes the first Dragging value.
    if (dragging && entity != nullptr) {
        const Engine::Vector3 world = InputExtensions::GetWorldPosition(gameContext.cameraEntity(),
                                                                        {screen.x, screen.y, 0.0f});
        entity->ReplaceDragging(screen, {world.x, world.y});
    }
}

void DragInputSystem::OnUp(InputEntity& inputEntity) {
    if (dragging) {
        if (GameEntity* entity =
                ContextsExtensions::GetEntityWithUniqueId(gameContext, currentUid)) {
            const Engine::Vector2 screen = inputEntity.inputData().screenPosition;
            const Engine::Vector3 world = InputExtensions::GetWorldPosition(
                gameContext.cameraEntity(), {screen.x, screen.y, 0.0f});
            entity->ReplacePutDown(screen, {world.x, world.y});
            if (entity->hasDragging()) {
                entity->RemoveDragging();
            }
        }
        dragging = false;
    }
    currentUid.clear();
    trackDragging = false;
}
