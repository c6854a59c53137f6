/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel, code and its own
 * per-frame motion. Positions from all of these pass through SetContentPosition, which holds
 * switched-off axes still and raises the event. CalculateOffset is the shared edge test: it
 * measures how far a planned move would leave the content outside the view, and the drag, wheel
 * and update code each decide what to do with that distance. A drag records its starting points
 * first, then places the content from them; OnUpdate meanwhile measures the velocity that carries
 * the glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Ui {

namespace {

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an elastic pull of `overStretching` moves the content in a view of `viewSize`: less
// and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would be divided by below. Otherwise the result approaches viewSize but
    // never passes it: a pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Moves `current` towards `target` like a critically damped spring reaching it in about
// `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when the time is zero or negative; such a spring then arrives almost at
    // once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of e^-x that stays stable for long frames. With smoothTime 0.1 and dt
    // 0.05, x is 1 and this is about 0.37, so content at rest 100 units away ends the step about
    // 74 away.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // True when the step has reached or passed the target from the side it started on. Stopping
    // there with no speed left prevents swinging about the edge.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

} // namespace

RectTransform* ScrollRect::ContentRect() const {
    SceneObject* o = content.Get();
    return o != nullptr ? o->GetRectTransform() : nullptr;
}

// Falls back to this object's own rectangle also when the viewport object has no RectTransform.
// The result can still be null, so callers test it.
const RectTransform* ScrollRect::ViewportRect() const {
    const SceneObject* o = viewport.Get();
    return o != nullptr && o->GetRectTransform() != nullptr ? o->GetRectTransform()
                                                            : GetRectTransform();
}

Rect ScrollRect::ViewRect() const {
    const RectTransform* view = ViewportRect();
    return view != nullptr ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = ContentRect();
    const RectTransform* view = ViewportRect();
    if (c == nullptr || view == nullptr) {
        return {};
    }
    const Transform& viewTransform = view->Owner().GetTransform();
    // Starts inside out, so that the first corner sets both ends.
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    // All corners are taken through world space into the viewport's space, so content that is
    // scaled or rotated still gets an upright box that encloses it.
    for (const Vector3& corner : RectLayout::WorldCorners(*c)) {
        const Vector3 p = viewTransform.InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns zero on an axis that is switched off, already covers the view or is unrestricted. With a
// view from 0 to 100 and content that would lie from -150 to 50, the result is 50, which brings
// the far edge back to 100.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || ContentRect() == nullptr) {
        return offset;
    }
    const Rect bounds = ContentBounds();
    const Rect view = ViewRect();
    const Vector2 pivot = ContentRect()->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
            continue;
        }
        float min = On(bounds.Min(), axis) + On(delta, axis);
        float max = On(bounds.Max(), axis) + On(delta, axis);
        const float size = max - min;
        const float viewSize = On(view.Size(), axis);
        if (size < viewSize) {
            // Content smaller than the view is held where its pivot puts it.
            const float spare = viewSize - size;
            // Widens the range to the size of the view, shared out by the pivot. Content from 0 to
            // 60 in a view from 0 to 100 with pivot 1 becomes -40 to 60; the offset is then 40 and
            // the content rests against the top or right edge.
            min -= spare * On(pivot, axis);
            max += spare * (1.0f - On(pivot, axis));
        }
        if (min > On(view.Min(), axis)) {
            On(offset, axis) = On(view.Min(), axis) - min;
        } else if (max < On(view.Max(), axis)) {
            On(offset, axis) = On(view.Max(), axis) - max;
        }
    }
    return offset;
}

// Maps the point by its relative place in the viewport's screen rectangle, so that drag distances
// come out in the viewport's units whatever the canvas scale. A screen rectangle with no width or
// height keeps a factor of 1 instead of dividing by zero.
Vector2 ScrollRect::ToViewport(Vector2 screenPoint) const {
    const RectTransform* view = ViewportRect();
    if (view == nullptr) {
        return screenPoint;
    }
    const Canvas* canvas = view->Owner().GetComponentAbove<Canvas>();
    const Rect screen =
        RectLayout::ScreenRect(*view, canvas != nullptr ? canvas->EventCamera() : nullptr);
    const Rect local = view->GetRect();
    const float kx = screen.width != 0.0f ? local.width / screen.width : 1.0f;
    const float ky = screen.height != 0.0f ? local.height / screen.height : 1.0f;
    return {local.x + (screenPoint.x - screen.x) * kx, local.y + (screenPoint.y - screen.y) * ky};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = ContentRect();
    if (c == nullptr) {
        return;
    }
    // A switched-off axis keeps its present value here, so callers may pass a full position
    // without testing the axes themselves.
    if (!horizontal) {
        position.x = c->anchoredPosition.x;
    }
    if (!vertical) {
        position.y = c->anchoredPosition.y;
    }
    // No event for a move that changes nothing, such as pushing against a clamped edge.
    if (position == c->anchoredPosition) {
        return;
    }
    c->anchoredPosition = position;
    // Raised after the position is written, because NormalizedPosition measures the content where
    // it now lies.
    onValueChanged.Invoke(NormalizedPosition());
}

// Pressing on gliding content stops it at once, before it is known whether the press becomes a
// drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) {
        velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (data.button != PointerEventData::InputButton::Left || c == nullptr || !IsLive()) {
        return;
    }
    // Pending layout changes are applied before measuring; otherwise the starting points would
    // come from outdated rectangles.
    LayoutRebuilder::RebuildDirty();
    // From where the press landed: the content stays under the finger, the drag threshold
    // included.
    pointerStart = ToViewport(data.pressPosition);
    contentStart = c->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (!dragging || data.button != PointerEventData::InputButton::Left || c == nullptr ||
        !IsLive()) {
        return;
    }
    const Vector2 pointerDelta = ToViewport(data.position) - pointerStart;
    // Worked out from the start of the drag and not from the last position, so the elastic damping
    // below is not applied again to an already damped position.
    Vector2 position = contentStart + pointerDelta;
    // Offset needed to keep the content in the view at the new position.
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    // Puts the content exactly at the edge. Clamped content stays there; for elastic content the
    // loop below gives back a damped part of the pull, so 100 units too far in a view of 200 shows
    // as about 43.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewRect();
        for (int axis = 0; axis < 2; ++axis) {
            if (On(offset, axis) != 0.0f) {
                On(position, axis) -= RubberDelta(On(offset, axis), On(view.Size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) {
        dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (c == nullptr || !IsLive()) {
        return;
    }
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y; // the wheel turned up shows what lies above: the content moves down
    // With one axis switched on, the stronger of the two wheel directions drives it, so a sideways
    // wheel also scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition + delta * scrollSensitivity;
    // Elastic content is not held back here: the wheel may push it past the edge, and OnUpdate
    // springs it back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - c->anchoredPosition);
    }
    SetContentPosition(position);
    data.Use();
}

void ScrollRect::OnDisabled() {
    dragging = false;
    velocity = {};
    // The recorded position is stale by the time the object is enabled again, and would give a
    // false velocity.
    hasPrevious = false;
}

void ScrollRect::OnUpdate() {
    RectTransform* c = ContentRect();
    if (c == nullptr) {
        return;
    }
    const auto dt = static_cast<float>(Time::UnscaledDeltaTime());
    // A frame without time moves nothing, and dt is a divisor in the velocity measurement below.
    if (dt <= 0.0f) {
        return;
    }
    LayoutRebuilder::RebuildDirty();
    // With no planned move, this is how far the content lies outside at present.
    const Vector2 offset = CalculateOffset({});
    if (!dragging && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring starts from the glide's remaining velocity, so content that runs past an
            // edge slows and returns without a jerk.
            if (movementType == MovementType::Elastic && On(offset, axis) != 0.0f) {
                float speed = On(velocity, axis);
                On(position, axis) = SmoothDamp(On(c->anchoredPosition, axis),
                                                On(c->anchoredPosition, axis) + On(offset, axis),
                                                speed, elasticity, dt);
                // Speeds under one unit per second are dropped, so that the motion comes to an
                // end.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                On(velocity, axis) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate. At a rate of 0.135,
                // a speed of 1000 falls to about 367 after half a second and 135 after a whole
                // one, however many frames that takes.
                On(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(On(velocity, axis)) < 1.0f) {
                    On(velocity, axis) = 0.0f;
                }
                On(position, axis) += On(velocity, axis) * dt;
            } else {
                On(velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && hasPrevious) {
        const Vector2 now = (c->anchoredPosition - previousPosition) / dt;
        // Blends the measured speed in over several frames, so one uneven frame does not decide
        // the glide and holding still before release lets it fade. At dt 0.02 the new value weighs
        // 0.2; from 0.1 upwards it replaces the old one.
        velocity = Vector2::Lerp(velocity, now, std::min(1.0f, dt * 10.0f));
    }
    // Recorded after the move and also while not dragging, so a new drag has last frame's position
    // to compare with.
    previousPosition = c->anchoredPosition;
    hasPrevious = true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Rect bounds = ContentBounds();
    const Rect view = ViewRect();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = On(bounds.Size(), axis) - On(view.Size(), axis);
        // Content that fits has no range to divide by. It reads as 1 when it reaches below or left
        // of the view's start, otherwise 0.
        if (room <= 0.0f) {
            On(result, axis) = On(view.Min(), axis) > On(bounds.Min(), axis) ? 1.0f : 0.0f;
            continue;
        }
        // Content from -50 to 150 in a view from 0 to 100 has room 100 and gives 0.5.
        On(result, axis) = (On(view.Min(), axis) - On(bounds.Min(), axis)) / room;
    }
    return result;
}

// The axes are set one after the other, so listeners can be called twice, the first time with the
// old vertical position.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(1, value);
}

void ScrollRect::SetNormalizedPositionOnAxis(int axis, float value) {
    RectTransform* c = ContentRect();
    if (c == nullptr) {
        return;
    }
    const Rect bounds = ContentBounds();
    const Rect view = ViewRect();
    const float room = On(bounds.Size(), axis) - On(view.Size(), axis);
    // The inverse of NormalizedPosition: value 0.5 with room 100 and a view starting at 0 wants
    // the content to start at -50. The value is not limited to 0 to 1.
    const float wantedMin = On(view.Min(), axis) - value * room;
    Vector2 position = c->anchoredPosition;
    On(position, axis) += wantedMin - On(bounds.Min(), axis);
    // Set from code even on an axis the player cannot scroll.
    bool& scrolls = axis == 0 ? horizontal : vertical;
    const bool was = scrolls;
    // SetContentPosition would otherwise discard the change on a switched-off axis. The flag goes
    // back to its former value afterwards.
    scrolls = true;
    SetContentPosition(position);
    scrolls = was;
}

void ScrollRect::RegisterType() {
    using Read = std::function<void(ScrollRect&, const Json&)>;
    ComponentRegistry::Instance()
        .Register<ScrollRect>("ScrollRect")
        .Reference("content", &ScrollRect::content)
        .Reference("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", Read([](ScrollRect& s, const Json& v) {
                   // An unknown name or a value that is not a string gives Elastic.
                   const std::string name = v.is_string() ? v.get<std::string>() : "";
                   s.movementType = name == "Unrestricted" ? MovementType::Unrestricted
                                    : name == "Clamped"    ? MovementType::Clamped
                                                           : MovementType::Elastic;
               }))
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

} // namespace Engine::Ui
