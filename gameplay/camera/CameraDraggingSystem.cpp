/*
 * Turns touches into changes of the camera entity's Position and CameraZoom, which other systems
 * bring to the screen. The event handlers read the touch from the input entity and pass plain
 * values to the overloads that do the work. An accepted press starts a drag, updates move the
 * camera and keep the last step in worldDelta, and the release lets OnExecute glide on with that
 * step.
 */
#include "gameplay/camera/CameraDraggingSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "gameplay/input/InputExtensions.h"
#include "gameplay/view/EntityLink.h"

using namespace DataModel;

CameraDraggingSystem::CameraDraggingSystem(Contexts& contexts)
    : AbstractInputSystem(contexts)
    , gameContext(contexts.game()) {
}

Engine::Vector2 CameraDraggingSystem::WorldPositionOf(const InputEntity& inputEntity) const {
    const Engine::Vector2 screen = inputEntity.inputData().screenPosition;
    const Engine::Vector3 world =
        InputExtensions::GetWorldPosition(gameContext.cameraEntity(), {screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

void CameraDraggingSystem::OnDown(InputEntity& inputEntity) {
    OnDown(WorldPositionOf(inputEntity),
           Engine::Input::Instance().IsOverUi(inputEntity.inputData().screenPosition));
}

void CameraDraggingSystem::OnUpdate(InputEntity& inputEntity) {
    OnUpdate(WorldPositionOf(inputEntity));
}

void CameraDraggingSystem::OnUp(InputEntity& /*inputEntity*/) {
    OnUp();
}

void CameraDraggingSystem::OnPinch(InputEntity& inputEntity) {
    OnPinch(inputEntity.inputPinch().delta);
}

bool CameraDraggingSystem::IsDraggableAt(Engine::Vector2 worldPosition) const {
    std::array<Engine::Collider2D*, 100> hits{};
    const int count = Engine::Physics2D::OverlapCircle(worldPosition, Constants::PICK_RADIUS, hits);
    for (int i = 0; i < count; ++i) {
        // Colliders without an entity are skipped and the first linked entity decides, even if a
        // later hit is draggable; at most 100 hits are looked at.
        if (const GameEntity* entity =
                EntityLink::EntityOf(hits[static_cast<std::size_t>(i)]->GetSceneObject())) {
            return entity->isDraggable();
        }
    }
    return false;
}

void CameraDraggingSystem::OnDown(Engine::Vector2 worldPosition, bool overUI) {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr || camera->hasLockCamera()) {
        return;
    }
    if (overUI || IsDraggableAt(worldPosition)) {
        return;
    }
    lastFingerWorldPosition = worldPosition;
    inertialMovement = false;
    isDragging = true;
    // Without this reset, a tap that never moves would glide on with the step of the previous
    // drag.
    worldDelta = {0.0f, 0.0f};
    inertiaSpeed = 0.0f;
}

void CameraDraggingSystem::OnUpdate(Engine::Vector2 worldPosition) {
    GameEntity* camera = gameContext.cameraEntity();
    if (!isDragging || camera == nullptr || !camera->hasPosition()) {
        return;
    }
    inertialMovement = false;
    // The grabbed point is not updated, because moving the camera back by the delta brings it
    // under the finger again. Grabbed at x = 2 with the finger now over x = 3, the delta is 1; the
    // camera moves by -1 and the finger is over x = 2 once more. The delta is therefore the step
    // since the last move, not the whole drag.
    worldDelta = worldPosition - lastFingerWorldPosition;
    const Engine::Vector3 p = camera->position().value;
    camera->ReplacePosition({p.x - worldDelta.x, p.y - worldDelta.y, p.z});
}

void CameraDraggingSystem::OnUp() {
    // The release of a touch that OnDown turned away ends here, so it starts no glide.
    if (!isDragging) {
        return;
    }
    isDragging = false;
    inertialMovement = true;
    inertiaSpeed = 1.0f;
}

void CameraDraggingSystem::OnPinch(float delta) {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr || !camera->hasCameraZoom()) {
        return;
    }
    float low = Constants::MIN_ZOOM;
    float high = Constants::MAX_ZOOM;
    if (camera->hasCameraBounds()) {
        low = camera->cameraBounds().zoomBounds.min;
        high = camera->cameraBounds().zoomBounds.max;
    }
    // Unscaled time keeps the pinch independent of the game's time scale. A zoom of 7.5 with a
    // delta of 30 over a frame of 0.02 s becomes 8.1.
    const float zoom =
        camera->cameraZoom().value + delta * static_cast<float>(Engine::Time::UnscaledDeltaTime());
    // std::clamp needs its upper limit to be no less than the lower one; if the bounds are
    // reversed, the zoom becomes their minimum.
    camera->ReplaceCameraZoom(std::clamp(zoom, low, std::max(low, high)));
}

void CameraDraggingSystem::OnExecute() {
    // The delta does not change during a glide, so this threshold decides whether a glide happens
    // at all, not when it ends; the falling speed fades it out.
    if (!inertialMovement || (std::abs(worldDelta.x) <= Constants::INERTIA_THRESHOLD &&
                              std::abs(worldDelta.y) <= Constants::INERTIA_THRESHOLD)) {
        return;
    }
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr || !camera->hasPosition()) {
        return;
    }
    // Dividing before the move makes the first glide step smaller than the last drag step: a delta
    // of 0.11 moves the camera by 0.1, then by about 0.091.
    inertiaSpeed /= Constants::INERTIA_DIVISOR;
    const Engine::Vector3 p = camera->position().value;
    camera->ReplacePosition(
        {p.x - worldDelta.x * inertiaSpeed, p.y - worldDelta.y * inertiaSpeed, p.z});
}
