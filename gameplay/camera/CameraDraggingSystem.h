#pragma once
// Drag to pan and pinch to zoom the camera. A drag that starts on a Draggable entity, over the UI
// or while the camera is locked moves nothing; while dragging, the grabbed world point stays under
// the finger; on release, while the last drag step exceeds INERTIA_THRESHOLD on an axis, the camera
// glides on by that step times a speed that falls by INERTIA_DIVISOR per frame (about ten steps in
// all) until the next touch. A pinch changes the zoom by its delta times the unscaled frame time, within the camera
// bounds' zoom range (or [MIN_ZOOM, MAX_ZOOM] without bounds); fingers closing in zoom out.
//
// The touch pipeline calls the handlers with each touch's world position on the plane z = 0.

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ISystem.h"
#include "engine/math/Vector2.h"

class CameraDraggingSystem final : public Engine::Ecs::IExecuteSystem {
public:
    class Constants {
    public:
        static constexpr float INERTIA_DIVISOR = 1.1f;
        static constexpr float INERTIA_THRESHOLD = 0.05f;
        static constexpr float MIN_ZOOM = 3.0f;
        static constexpr float MAX_ZOOM = 20.0f;
        static constexpr float PICK_RADIUS = 0.01f;
    };

    explicit CameraDraggingSystem(DataModel::Contexts& contexts);

    void OnDown(Engine::Vector2 worldPosition, bool overUI);
    void OnUpdate(Engine::Vector2 worldPosition);
    void OnUp();
    void OnPinch(float delta);
    void Execute() override;

    bool IsDragging() const { return isDragging; }

private:
    bool IsDraggableAt(Engine::Vector2 worldPosition) const;

    DataModel::GameContext& gameContext;
    Engine::Vector2 worldDelta;
    Engine::Vector2 lastFingerWorldPosition;
    bool inertialMovement = false;
    float inertiaSpeed = 0.0f;
    bool isDragging = false;
};
