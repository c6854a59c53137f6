/*
 * Turns pointer presses, drags and navigation moves into a value inside a range, and shows it by
 * moving the anchors of a fill and a handle. The input handlers work out a fraction or a step and
 * pass it on to Set, which clamps, stores, redraws and raises the event. Pointer positions are
 * measured along the track in screen pixels, less the grab offset that OnPointerDown leaves for
 * later drags. Axis and Reversed reduce the four directions to x or y and a flip.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Ui {

namespace {

float On(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

const Camera* CameraOf(const SceneObject& object) {
    const Canvas* canvas = object.GetComponentAbove<Canvas>();
    return canvas != nullptr ? canvas->EventCamera() : nullptr;
}

} // namespace

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// std::clamp needs its low bound not above its high one, so the limits are ordered first; a range
// from 10 down to 0 clamps to 0..10.
float Slider::ClampValue(float v) const {
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

// An empty range gives 0 instead of a division by zero. A backwards range works because both
// differences change sign: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
float Slider::NormalizedValue() const {
    if (minValue == maxValue) {
        return 0.0f;
    }
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = ClampValue(newValue);
    // An unchanged value raises no event, but the parts are still placed again, since the range or
    // direction may have changed around it.
    if (clamped == value) {
        UpdateVisuals();
        return;
    }
    // Stored and shown before listeners run, so a handler that reads the slider sees the new
    // value.
    value = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (SceneObject* fill = fillRect.Get();
        fill != nullptr && fill->GetRectTransform() != nullptr) {
        RectTransform& r = *fill->GetRectTransform();
        Vector2 lower{0, 0};
        // Starts from the whole parent and moves one edge. At 0.3, left to right sets the upper x
        // anchor to 0.3, while right to left sets the lower one to 0.7 and the fill grows from the
        // right.
        Vector2 upper{1, 1};
        (axis == 0 ? (Reversed() ? lower.x : upper.x) : (Reversed() ? lower.y : upper.y)) =
            Reversed() ? 1.0f - t : t;
        r.lowerAnchor = lower;
        r.upperAnchor = upper;
    }
    if (SceneObject* handle = handleRect.Get();
        handle != nullptr && handle->GetRectTransform() != nullptr) {
        RectTransform& r = *handle->GetRectTransform();
        const float at = Reversed() ? 1.0f - t : t;
        if (axis == 0) {
            r.lowerAnchor = {at, 0.0f};
            r.upperAnchor = {at, 1.0f};
        } else {
            r.lowerAnchor = {0.0f, at};
            r.upperAnchor = {1.0f, at};
        }
    }
}

// Uses a parent because the handle and the fill move with the value, so a drag measured against
// them would shift its own scale. The slider's own rectangle is the fallback and may be null.
const RectTransform* Slider::TrackRect() const {
    for (const Handle<SceneObject>* h : {&handleRect, &fillRect}) {
        const SceneObject* o = h->Get();
        if (o != nullptr && o->Parent() != nullptr && o->Parent()->GetRectTransform() != nullptr) {
            return o->Parent()->GetRectTransform();
        }
    }
    return GetRectTransform();
}

void Slider::OnCreated() {
    onValueChanged.calls.BindTargets(onValueChangedTargets);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    // Registered fields are written directly, so a loaded value is first brought into range here,
    // without an event.
    value = ClampValue(value);
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) {
        return;
    }
    grabOffset = 0.0f;
    const SceneObject* handle = handleRect.Get();
    const Camera* camera = CameraOf(GetSceneObject());
    if (handle != nullptr && handle->GetRectTransform() != nullptr &&
        RectLayout::ContainsScreenPoint(*handle->GetRectTransform(), data.position, camera)) {
        // Grabbed on the handle: it keeps its place under the pointer.
        const Rect r = RectLayout::ScreenRect(*handle->GetRectTransform(), camera);
        // With the handle's centre at 200 and the press at 206 the offset is 6, and a later drag
        // to 256 counts as 250. This press alone leaves the value as it is.
        grabOffset = On(data.position, Axis()) - On(r.Center(), Axis());
    } else {
        UpdateDrag(data); // a press on the track jumps there
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false; // the value follows the first pixel of movement
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    const RectTransform* track = TrackRect();
    if (track == nullptr) {
        return;
    }
    const Rect r = RectLayout::ScreenRect(*track, CameraOf(GetSceneObject()));
    const int axis = Axis();
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0.0f) {
        return;
    }
    // On a track from 100 to 300, a pointer at 256 with an offset of 6 gives 150 / 200 = 0.75; a
    // reversed slider turns that into 0.25.
    const float along = (On(data.position, axis) - grabOffset - On(r.Min(), axis)) / length;
    const float t = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnMove(AxisEventData& data) {
    if (!IsLive() || !IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    const bool horizontal = Axis() == 0;
    int step = 0;
    switch (data.moveDir) {
    case MoveDirection::Left:
        step = horizontal ? -1 : 0;
        break;
    case MoveDirection::Right:
        step = horizontal ? 1 : 0;
        break;
    case MoveDirection::Down:
        step = horizontal ? 0 : -1;
        break;
    case MoveDirection::Up:
        step = horizontal ? 0 : 1;
        break;
    case MoveDirection::None:
        break;
    }
    // A move across the slider (or past its end) navigates to the neighbour instead.
    const bool atEnd =
        (step > 0 && NormalizedValue() >= 1.0f) || (step < 0 && NormalizedValue() <= 0.0f);
    // With no neighbour to go to, a move past the end stays with the slider: SetValue clamps it
    // and the event is still marked used.
    if (step == 0 || (atEnd && FindSelectable(data.moveDir) != nullptr)) {
        Selectable::OnMove(data);
        return;
    }
    // Whole numbers need a full step: over 0..3 a tenth is 0.3, and 1.3 would round back to 1, so
    // the value would never move.
    const float amount = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + static_cast<float>(Reversed() ? -step : step) * amount);
    data.Use();
}

void Slider::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<Slider>("Slider");
    RegisterSelectableFields(builder);
    using Read = std::function<void(Slider&, const Json&)>;
    builder.Reference("fillRect", &Slider::fillRect)
        .Reference("handleRect", &Slider::handleRect)
        .Field("direction", Read([](Slider& s, const Json& v) {
                   const std::string name = v.is_string() ? v.get<std::string>() : "";
                   s.direction = name == "RightToLeft"   ? Direction::RightToLeft
                                 : name == "BottomToTop" ? Direction::BottomToTop
                                 : name == "TopToBottom" ? Direction::TopToBottom
                                                         : Direction::LeftToRight;
               }))
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged",
               Read([](Slider& s, const Json& v) { s.onValueChanged.calls.ReadJson(v); }))
        .Reference("onValueChangedTargets", &Slider::onValueChangedTargets);
}

} // namespace Engine::Ui
