/*
 * Maps property names to functions that write one float into a scene object. The constructor fills
 * the table on the first Instance call, and Register adds to it or replaces entries later. A
 * caller looks a setter up with Find and then calls it with an object and a sampled value. The
 * vector and color setters read the whole value, change one part and write it back, so curves on
 * different parts of one property do not disturb each other.
 */
#include "engine/anim/AnimatedProperties.h"

#include "engine/display/IColoredGraphic.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// A setter of one axis of a vector property read and written through the transform.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3), int Axis>
void SetTransformAxis(SceneObject& object, float value) {
    Transform& transform = object.GetTransform();
    // With (1, 2, 3), Axis 1 and the value 5, the vector written back is (1, 5, 3).
    Vector3 v = (transform.*Get)();
    (Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z)) = value;
    (transform.*Set)(v);
}

// Writes the field in place, so no read and write back is needed; an object without a rect
// transform is skipped.
template <int Axis>
void SetAnchoredAxis(SceneObject& object, float value) {
    if (RectTransform* rect = object.GetRectTransform()) {
        (Axis == 0 ? rect->anchoredPosition.x : rect->anchoredPosition.y) = value;
    }
}

} // namespace

AnimatedProperties& AnimatedProperties::Instance() {
    static AnimatedProperties instance;
    return instance;
}

// Each axis is its own template instance, so the axis is fixed at compile time and the setter
// needs no stored state.
AnimatedProperties::AnimatedProperties() {
    Register("localPosition.x",
             &SetTransformAxis<&Transform::LocalPosition, &Transform::SetLocalPosition, 0>);
    Register("localPosition.y",
             &SetTransformAxis<&Transform::LocalPosition, &Transform::SetLocalPosition, 1>);
    Register("localPosition.z",
             &SetTransformAxis<&Transform::LocalPosition, &Transform::SetLocalPosition, 2>);
    Register("localScale.x",
             &SetTransformAxis<&Transform::LocalScale, &Transform::SetLocalScale, 0>);
    Register("localScale.y",
             &SetTransformAxis<&Transform::LocalScale, &Transform::SetLocalScale, 1>);
    Register("localScale.z",
             &SetTransformAxis<&Transform::LocalScale, &Transform::SetLocalScale, 2>);
    Register("localEulerAngles.x",
             &SetTransformAxis<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, 0>);
    Register("localEulerAngles.y",
             &SetTransformAxis<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, 1>);
    Register("localEulerAngles.z",
             &SetTransformAxis<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, 2>);
    Register("anchoredPosition.x", &SetAnchoredAxis<0>);
    Register("anchoredPosition.y", &SetAnchoredAxis<1>);
    Register("color.a", [](SceneObject& object, float value) {
        if (auto* graphic = object.GetComponent<IColoredGraphic>()) {
            // Only the alpha changes; red, green and blue keep whatever they hold at that moment.
            Color color = graphic->GetColor();
            color.a = value;
            graphic->SetColor(color);
        }
    });
    Register("active", [](SceneObject& object, float value) {
        // A curve gives floats, so the flag needs a threshold: 0.5 is still off, 0.51 is on.
        const bool active = value > 0.5f;
        // SetActive is called only on a change, not again for each sample of the same state.
        if (object.IsActiveSelf() != active) {
            object.SetActive(active);
        }
    });
}

void AnimatedProperties::Register(const std::string& name, Setter setter) {
    setters[name] = std::move(setter);
}

// The pointer refers to the entry in the table: it stays valid when other properties are added,
// and shows the new setter if this one is replaced.
const AnimatedProperties::Setter* AnimatedProperties::Find(std::string_view name) const {
    const auto found = setters.find(std::string(name));
    return found == setters.end() ? nullptr : &found->second;
}

} // namespace Engine
