#pragma once
// A scroll view: the player drags (or scrolls the wheel over) the `content` rectangle inside the
// `viewport` (its own object when none is set), along the axes that are switched on. Clamped
// content stops at the viewport's edges; elastic content may be pulled past them and springs
// back; unrestricted content goes anywhere. Released with inertia, the content glides on and
// slows down by `decelerationRate` per second. A rect mask on the viewport clips what lies
// outside it. Every move raises `onValueChanged` with the normalized position.
//
// Times are unscaled: scrolling is not slowed by a paused game.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Engine::Ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType {
        Unrestricted,
        Elastic,
        Clamped,
    };

    Handle<SceneObject> content;
    Handle<SceneObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds an elastic pull takes to spring back (about).
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;
    /// Canvas units per step of the wheel.
    float scrollSensitivity = 1.0f;
    Vector2 velocity;
    UiValueEvent<Vector2> onValueChanged;

    /// 0 at the left (bottom) end of the content, 1 at the right (top) end, per axis.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetVerticalNormalizedPosition(float value);
    void SetHorizontalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }
    /// The content's bounds in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    static void RegisterType();

protected:
    void OnDisabled() override;
    void OnUpdate() override;

private:
    RectTransform* ContentRect() const;
    const RectTransform* ViewportRect() const;
    /// A screen point in the viewport's space.
    Vector2 ToViewport(Vector2 screenPoint) const;
    /// How far the content must move to stay inside after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(int axis, float value);

    bool dragging = false;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    bool hasPrevious = false;
};

} // namespace Engine::Ui
