/*
 * Turns the state of a pointer into event calls on scene objects. The raycast stores its front hit
 * in the pointer's record, and the press, move and scroll steps take their target from there, so
 * it has to run before them. A press leaves the pressed and dragged objects in the record, where
 * the drag step and the later release pick them up. Objects are kept as handles and looked up
 * again at each step, because handlers run in between and may change the scene.
 */
#include "engine/ui/PointerInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Engine::Ui {

namespace {

// Finds the nearest shared ancestor, which may be one of the two objects itself. The result is
// null when either is null or they sit in separate trees.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x != nullptr; x = x->Parent()) {
        for (SceneObject* y = b; y != nullptr; y = y->Parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

} // namespace

// Reports the state left by the last enter and exit handling; no new raycast is made.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr && data->pointerEnter.Get() != nullptr;
}

PointerEventData* PointerInputModule::GetPointerData(int pointerId) const {
    const auto found = pointers.find(pointerId);
    return found != pointers.end() ? found->second.get() : nullptr;
}

// The record is heap-allocated, so the returned reference survives other pointers being added and
// ends when this pointer is removed.
PointerEventData& PointerInputModule::GetOrCreatePointerData(int pointerId, bool& isNew) {
    auto& slot = pointers[pointerId];
    isNew = slot == nullptr;
    if (isNew) {
        slot = std::make_unique<PointerEventData>(GetEventSystem());
        slot->pointerId = pointerId;
    }
    slot->eventSystem = GetEventSystem();
    // Cleared at each fetch so that an event consumed earlier does not count as consumed now.
    slot->used = false;
    return *slot;
}

void PointerInputModule::RemovePointerData(int pointerId) {
    pointers.erase(pointerId);
}

void PointerInputModule::ClearPointers() {
    // Exits go out while the records still exist; erasing first would lose the list of hovered
    // objects that need them.
    for (auto& [id, data] : pointers) {
        HandlePointerExitAndEnter(*data, nullptr);
    }
    pointers.clear();
}

void PointerInputModule::RaycastPointer(PointerEventData& data) {
    hits.clear();
    if (const EventSystem* system = GetEventSystem()) {
        system->RaycastAll(data.position, hits);
    }
    // An empty result overwrites the previous hit, so a pointer that moved off everything does not
    // keep its old target.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* current) {
    EventSystem* system = GetEventSystem();
    if (system == nullptr) {
        return;
    }
    SceneObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (selectable != system->SelectedObject()) {
        system->SetSelectedObject(nullptr);
    }
}

void PointerInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* current = data.pointerCurrentRaycast.object.Get();
    if (pressed) {
        // The press state is reset before any handler runs, since handlers receive this record and
        // may read or change it.
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Comes before the down event so that a handler which selects its object on down keeps
        // that selection.
        DeselectIfSelectionChanged(current);
        SceneObject* press =
            ExecuteEvents::ExecuteHierarchy(current, data, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not downs is still remembered as pressed, otherwise
        // the release would find nothing to click.
        if (press == nullptr) {
            press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        }
        const double now = Time::UnscaledTimeSinceStart();
        if (press != nullptr && press == data.pointerPress.Get() &&
            now - data.clickTime < Constants::MULTI_CLICK_SECONDS) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = Handle<SceneObject>(press);
        data.rawPointerPress = Handle<SceneObject>(current);
        SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        data.pointerDrag = Handle<SceneObject>(drag);
        if (drag != nullptr) {
            // Sent at the press, before any movement, and after useDragThreshold was set to true,
            // so a handler can still turn the threshold off for this drag.
            ExecuteEvents::Execute(drag, data,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        SceneObject* press = data.pointerPress.Get();
        // A click needs the release to resolve to the same handler as the press: down on one
        // button and up on another clicks neither. A drag that took over the press has cleared
        // eligibleForClick, which leads to the drop branch instead.
        if (press != nullptr && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag.Get() != nullptr && data.dragging) {
            ExecuteEvents::ExecuteHierarchy(current, data, &IDropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
        // End drag goes only to a drag that really began, and after the drop, so drop handlers
        // still find pointerDrag and dragging set.
        if (data.pointerDrag.Get() != nullptr && data.dragging) {
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.pointerDrag = {};
    }
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.object.Get());
}

void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter.Get();
    if (newEnter == nullptr || old == nullptr) {
        // If the old object is gone, its parent chain cannot be walked, but this list still names
        // the ancestors that were entered. The loop uses a copy because a handler may cause the
        // member to change.
        const auto hovered = data.hovered;
        for (const Handle<SceneObject>& h : hovered) {
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter = {};
            return;
        }
    }
    if (old == newEnter && old != nullptr) {
        return;
    }
    // Objects above the common root stay entered. Moving from A to B under one panel sends exit to
    // A and enter to B, and nothing to the panel. Moving from a parent onto its child sends no
    // exit at all.
    SceneObject* root = CommonRoot(old, newEnter);
    if (old != nullptr) {
        for (SceneObject* t = old; t != nullptr && t != root; t = t->Parent()) {
            ExecuteEvents::Execute(t, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [t](const Handle<SceneObject>& h) { return h.Get() == t; });
        }
    }
    // Stored before the enter calls so that handlers already see the new object in the record.
    data.pointerEnter = Handle<SceneObject>(newEnter);
    for (SceneObject* t = newEnter; t != nullptr && t != root; t = t->Parent()) {
        ExecuteEvents::Execute(t, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t);
    }
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (!data.IsPointerMoving() || drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        const EventSystem* system = GetEventSystem();
        const float threshold =
            system != nullptr ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
        const Vector2 moved = data.pressPosition - data.position;
        // Measures the straight distance from the press position, not the path travelled. With a
        // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (!data.useDragThreshold || std::hypot(moved.x, moved.y) >= threshold) {
            ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (data.dragging) {
        // A drag ends the press: what was pressed gets its up now and no click.
        if (data.pointerPress.Get() != drag) {
            // An object that is both pressed and dragged skips this branch, so it keeps its press
            // and can still be clicked on release.
            ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress = {};
            data.rawPointerPress = {};
        }
        // The handle is read again because the begin and up handlers above may have removed the
        // object. The first drag event follows its begin event in the same call.
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
}

void PointerInputModule::ProcessScroll(PointerEventData& data) {
    if (data.scrollDelta.x == 0 && data.scrollDelta.y == 0) {
        return;
    }
    // Starts at the object under the pointer and works on the hierarchy, so a scroll over a list
    // item can reach the view around it.
    ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.object.Get(), data,
                                    &IScrollHandler::OnScroll);
}

} // namespace Engine::Ui
