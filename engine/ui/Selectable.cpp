#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine::Ui {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(GetSceneObject());
}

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
    ApplyState();
}

void Selectable::OnDisabled() {
    pointerInside = pointerDown = hasSelection = false;
    if (Graphic* graphic = TargetGraphic()) {
        graphic->stateTint = normalColor;
    }
}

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

SceneObject* Selectable::FindSelectable(MoveDirection direction) const {
    SceneObject* next = nullptr;
    switch (direction) {
    case MoveDirection::Up:
        next = selectOnUp.Get();
        break;
    case MoveDirection::Down:
        next = selectOnDown.Get();
        break;
    case MoveDirection::Left:
        next = selectOnLeft.Get();
        break;
    case MoveDirection::Right:
        next = selectOnRight.Get();
        break;
    case MoveDirection::None:
        break;
    }
    if (next == nullptr || !next->IsActiveInHierarchy()) {
        return nullptr;
    }
    const Selectable* target = next->GetComponent<Selectable>();
    return target != nullptr && target->IsLive() && target->IsInteractable() ? next : nullptr;
}

void Selectable::OnMove(AxisEventData& data) {
    SceneObject* next = FindSelectable(data.moveDir);
    if (next != nullptr && data.eventSystem != nullptr) {
        data.eventSystem->SetSelectedObject(next);
        data.Use();
    }
}

} // namespace Engine::Ui
