#pragma once
// A value between `minValue` and `maxValue` that the player sets by dragging (or pressing) along
// the slider, or by the navigation keys along its direction while it is selected. The fill
// rectangle stretches from the start to the value and the handle sits at the value, both by
// their anchors inside their parents. With `wholeNumbers` the value is rounded to integers.
// Every change raises `onValueChanged` with the new value.
//
//   {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true,
//     "value": 3, "fillRect": "Fill Area/Fill", "handleRect": "Handle Area/Handle"}}

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Engine::Ui {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Handle<SceneObject> fillRect;
    Handle<SceneObject> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiValueEvent<float> onValueChanged;
    std::vector<Handle<SceneObject>> onValueChangedTargets;

    float Value() const { return value; }
    /// Clamps (and rounds) the value; a change moves the fill and handle and raises the event.
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    /// The value as a fraction from the minimum to the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// Re-places the fill and handle (after the range changes).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnMove(AxisEventData& data) override;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    int Axis() const;
    bool Reversed() const;
    float ClampValue(float v) const;
    void Set(float newValue, bool notify);
    /// Moves the value to the pointer, keeping where the handle was grabbed.
    void UpdateDrag(const PointerEventData& data);
    /// The rectangle the value runs along: the handle's parent, else the fill's.
    const RectTransform* TrackRect() const;

    float value = 0.0f;
    /// Where on the handle the press landed (screen pixels along the axis from its centre).
    float grabOffset = 0.0f;
};

} // namespace Engine::Ui
