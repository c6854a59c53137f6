#pragma once
// Drag to pan and pinch to zoom the camera. A drag that starts on a Draggable entity, over the UI
// or while the camera is locked moves nothing; while dragging, the grabbed world point stays under
// the finger; on release, while the last drag step exceeds INERTIA_THRESHOLD on an axis, the camera
// glides on by that step times a speed that falls by INERTIA_DIVISOR per frame (about ten steps in
// all) until the next touch. A pinch changes the zoom by its delta times the unscaled frame time, within the camera
// bounds' zoom range (or [MIN_ZOOM, MAX_ZOOM] without bounds); fingers closing in zoom out.
//
// An input system: each touch event of the Input context reaches the handlers below with its
// world position on the plane z = 0 (and whether it is over the UI), and the glide runs every
// frame.

#include "data_model/generated/Contexts.h"
#include "engine/math/Vector2.h"
#include "gameplay/input/AbstractInputSystem.h"

class CameraDraggingSystem final : public AbstractInputSystem {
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

    // The handlers by world position.
    void OnDown(Engine::Vector2 worldPosition, bool overUI);
    void OnUpdate(Engine::Vector2 worldPosition);
    void OnUp();
    void OnPinch(float delta);

    bool IsDragging() const { return isDragging; }

protected:
    // The handlers of the touch events.
    void OnDown(DataModel::InputEntity& inputEntity) override;
    void OnUpdate(DataModel::InputEntity& inputEntity) override;
    void OnUp(DataModel::InputEntity& inputEntity) override;
    void OnPinch(DataModel::InputEntity& inputEntity) override;
    /// The glide after a release.
    void OnExecute() override;

private:
    Engine::Vector2 WorldPositionOf(const DataModel::InputEntity& inputEntity) const;
    bool IsDraggableAt(Engine::Vector2 worldPosition) const;

    DataModel::GameContext& gameContext;
    Engine::Vector2 worldDelta;
    Engine::Vector2 lastFingerWorldPosition;
    bool inertialMovement = false;
    float inertiaSpeed = 0.0f;
    bool isDragging = false;
};
