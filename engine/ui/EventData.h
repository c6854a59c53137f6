#pragma once
// What the event system hands to handlers: the pointer's state (where it is, what it pressed,
// entered and drags), a move of the selection, and the hits of a raycast.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
} // namespace Engine

namespace Engine::Ui {

class EventSystem;
class Graphic;
class GraphicRaycaster;

/// One hit of a pointer ray, top-most first once sorted.
struct RaycastResult {
    Handle<SceneObject> object;
    Graphic* graphic = nullptr;
    const GraphicRaycaster* module = nullptr;
    const Camera* eventCamera = nullptr;
    int sortingLayer = 0; ///< rank of the canvas's sorting layer
    int sortingOrder = 0;
    int depth = 0;       ///< drawing order inside its canvas: higher is drawn later, on top
    int moduleIndex = 0; ///< the raycaster's place in the event system's list
    Vector2 screenPosition;

    bool IsValid() const { return object.Get() != nullptr; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem;
    /// A handler that took the event may mark it used.
    bool used = false;
    void Use() { used = true; }
    SceneObject* SelectedObject() const;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton {
        Left = 0,
        Right = 1,
        Middle = 2,
    };

    using BaseEventData::BaseEventData;

    /// -1, -2, -3 for the mouse buttons; a touch's finger id for touches.
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    /// What the pointer is over, what received its press, and what it drags.
    Handle<SceneObject> pointerEnter;
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> rawPointerPress;
    Handle<SceneObject> pointerDrag;
    /// Objects the pointer is inside, outermost last.
    std::vector<Handle<SceneObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1.0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

enum class MoveDirection {
    Left,
    Up,
    Right,
    Down,
    None,
};

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

} // namespace Engine::Ui
