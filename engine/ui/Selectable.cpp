/*
 * Turns pointer, selection and move events into a state, and that state into a tint on a graphic.
 * The event handlers set three flags, CurrentState ranks them, and ApplyState writes the matching
 * colour; it also runs on each update to catch changes that send no event. Enabled controls sit in
 * one shared list, which the directional search walks to find where a move should go. Selection
 * itself belongs to the event system: this code asks for it and learns of it through OnSelect and
 * OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Ui {

namespace {

// Holds plain pointers without owning them: OnEnabled adds a control and OnDisabled must take it
// out before it is destroyed. Being local to the function, the list is built on first use.
std::vector<Selectable*>& LiveSelectables() {
    static std::vector<Selectable*> all;
    return all;
}

} // namespace

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(GetSceneObject());
}

// The order of the tests is the ranking. A selected control under the pointer shows Selected, not
// Highlighted, and one that cannot take input shows Disabled even while it is held down.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (pointerDown) {
        return State::Pressed;
    }
    if (hasSelection) {
        return State::Selected;
    }
    if (pointerInside) {
        return State::Highlighted;
    }
    return State::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = targetGraphic.Get()) {
        return set;
    }
    return GetSceneObject().GetComponent<Graphic>();
}

void Selectable::ApplyState() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) {
        return;
    }
    switch (CurrentState()) {
    case State::Normal:
        graphic->stateTint = normalColor;
        break;
    case State::Highlighted:
        graphic->stateTint = highlightedColor;
        break;
    case State::Pressed:
        graphic->stateTint = pressedColor;
        break;
    case State::Selected:
        graphic->stateTint = selectedColor;
        break;
    case State::Disabled:
        graphic->stateTint = disabledColor;
        break;
    }
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current();
        system != nullptr && !system->AlreadySelecting()) {
        system->SetSelectedObject(&GetSceneObject());
    }
}

void Selectable::OnEnabled() {
    LiveSelectables().push_back(this);
    ApplyState();
}

void Selectable::OnDisabled() {
    auto& all = LiveSelectables();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The events that would clear these flags may not arrive while it is disabled, and it must not
    // come back looking pressed or selected.
    pointerInside = pointerDown = hasSelection = false;
    if (Graphic* graphic = TargetGraphic()) {
        // Set directly and not through ApplyState, which would pick the disabled colour for a
        // control that is not interactable.
        graphic->stateTint = normalColor;
    }
}

// The flag and the colours are public fields too, so a change to them shows at the next update.
void Selectable::OnUpdate() {
    // Canvas groups above may change at any time.
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) {
        return;
    }
    pointerDown = true;
    Select();
    ApplyState();
}

// Does not ask whether the control is interactable: one switched off while held must still be
// released, or it would show as pressed when switched on again.
void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    pointerDown = false;
    ApplyState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
    ApplyState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
    ApplyState();
}

// An unknown name or a value that is not a string gives Automatic.
Selectable::Navigation Selectable::ReadNavigation(const Json& json) {
    const std::string name = json.is_string() ? json.get<std::string>() : "";
    return name == "None"         ? Navigation::None
           : name == "Horizontal" ? Navigation::Horizontal
           : name == "Vertical"   ? Navigation::Vertical
           : name == "Explicit"   ? Navigation::Explicit
                                  : Navigation::Automatic;
}

SceneObject* Selectable::FindNearest(Vector2 direction) const {
    const Vector2 from = ScreenCentre();
    SceneObject* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : LiveSelectables()) {
        // Controls with navigation None are left out of the search, though one can still be
        // reached as a named neighbour.
        if (other == this || !other->IsInteractable() || other->navigation == Navigation::None) {
            continue;
        }
        const Vector2 to = other->ScreenCentre() - from;
        const float along = Vector2::Dot(to, direction);
        // Drops what lies behind or exactly to the side. It also drops a control with the same
        // centre, whose squared distance of zero is the divisor below.
        if (along <= 0.0f) {
            continue;
        }
        // Favours what lies straight ahead over what is near but off to the side.
        const float score = along / Vector2::Dot(to, to);
        if (score > bestScore) {
            bestScore = score;
            best = &other->GetSceneObject();
        }
    }
    return best;
}

Vector2 Selectable::ScreenCentre() const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        // Without a rectangle, the x and y of the world position stand in for the centre.
        return GetTransform().Position().XY();
    }
    const Canvas* canvas = GetSceneObject().GetComponentAbove<Canvas>();
    return RectLayout::ScreenRect(*rect, canvas != nullptr ? canvas->EventCamera() : nullptr)
        .Center();
}

// A named neighbour comes first, then the search if the mode allows that axis.
SceneObject* Selectable::FindSelectable(MoveDirection direction) const {
    if (navigation == Navigation::None || direction == MoveDirection::None) {
        return nullptr;
    }
    const Handle<SceneObject>* named = direction == MoveDirection::Up     ? &selectOnUp
                                       : direction == MoveDirection::Down ? &selectOnDown
                                       : direction == MoveDirection::Left ? &selectOnLeft
                                                                          : &selectOnRight;
    // A named neighbour that cannot be selected now ends the move with null; the search does not
    // step in for it.
    if (SceneObject* next = named->Get()) {
        if (!next->IsActiveInHierarchy()) {
            return nullptr;
        }
        const Selectable* target = next->GetComponent<Selectable>();
        return target != nullptr && target->IsLive() && target->IsInteractable() ? next : nullptr;
    }
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (navigation == Navigation::Explicit ||
        (navigation == Navigation::Horizontal && !horizontal) ||
        (navigation == Navigation::Vertical && horizontal)) {
        return nullptr;
    }
    const Vector2 dir = direction == MoveDirection::Left    ? Vector2{-1, 0}
                        : direction == MoveDirection::Right ? Vector2{1, 0}
                        : direction == MoveDirection::Up    ? Vector2{0, 1}
                                                            : Vector2{0, -1};
    return FindNearest(dir);
}

// Asks the virtual FindSelectable, so a derived control can choose its own targets. The event is
// marked used when there is somewhere to go, and otherwise left untouched.
void Selectable::OnMove(AxisEventData& data) {
    SceneObject* next = FindSelectable(data.moveDir);
    if (next != nullptr && data.eventSystem != nullptr) {
        data.eventSystem->SetSelectedObject(next);
        data.Use();
    }
}

} // namespace Engine::Ui
