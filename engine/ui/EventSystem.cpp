/*
 * Keeps the enabled event systems in a shared list whose last entry is current and alone processes
 * input. Each frame it brings layouts up to date and hands over to the first live input module on
 * its object. It also tracks the selection and merges the hits of all raycasters into one list,
 * top-most first. That list also answers the input system's question whether a point is over the
 * UI.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

} // namespace

SceneObject* BaseEventData::SelectedObject() const {
    return eventSystem != nullptr ? eventSystem->SelectedObject() : nullptr;
}

EventSystem* BaseInputModule::GetEventSystem() const {
    return GetSceneObject().GetComponent<EventSystem>();
}

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnabled() {
    Systems().push_back(this);
    // Looks up the current system on each call instead of capturing this one, so the answer
    // follows changes in the list.
    overUiHook = Input::Instance().SetOverUiTest([](Vector2 point) {
        const EventSystem* current = Current();
        return current != nullptr && current->IsPointerOverUi(point);
    });
}

void EventSystem::OnDisabled() {
    auto& all = Systems();
    // Removal comes first, so that back() below is the system taking over and not this one.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    overUiHook.Reset();
    if (!all.empty()) {
        // The one that is current again answers the test.
        all.back()->overUiHook = Input::Instance().SetOverUiTest([](Vector2 point) {
            const EventSystem* current = Current();
            return current != nullptr && current->IsPointerOverUi(point);
        });
    }
}

void EventSystem::OnStart() {
    // A selection made before the start is kept.
    if (firstSelectedObject.Get() != nullptr && selected.Get() == nullptr) {
        SetSelectedObject(firstSelectedObject.Get());
    }
}

void EventSystem::OnUpdate() {
    if (Current() == this) {
        Process();
    }
}

BaseInputModule* EventSystem::CurrentModule() const {
    for (BaseInputModule* module : GetSceneObject().GetComponents<BaseInputModule>()) {
        if (module->IsLive()) {
            return module;
        }
    }
    return nullptr;
}

void EventSystem::Process() {
    // Rays must meet the elements where the coming frame will draw them.
    LayoutRebuilder::RebuildDirty();
    if (BaseInputModule* module = CurrentModule()) {
        module->Process();
    }
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (selecting) {
        return; // a select handler that selects again must not recurse
    }
    // Selecting the same object again sends no events.
    if (object == selected.Get()) {
        return;
    }
    selecting = true;
    BaseEventData data(this);
    ExecuteEvents::Execute(selected.Get(), data, &IDeselectHandler::OnDeselect);
    // Changed between the two calls: the deselect handler still sees the old selection, the select
    // handler the new one.
    selected = Handle<SceneObject>(object);
    ExecuteEvents::Execute(object, data, &ISelectHandler::OnSelect);
    selecting = false;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    const auto& raycasters = GraphicRaycaster::All();
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        if (!raycasters[i]->IsLive()) {
            continue;
        }
        // Raycast appends to the shared list, so only the hits from this position on belong to
        // this raycaster and get its index.
        const std::size_t first = results.size();
        raycasters[i]->Raycast(screenPoint, results);
        for (std::size_t k = first; k < results.size(); ++k) {
            results[k].moduleIndex = static_cast<int>(i);
        }
    }
    // The keys are compared in turn, larger first: a hit on layer 1 with order 0 comes before one
    // on layer 0 with order 50. Depth is compared last, as it only has meaning inside one canvas.
    // Full ties keep the order in which they were found.
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingLayer != b.sortingLayer) {
                             return a.sortingLayer > b.sortingLayer;
                         }
                         if (a.sortingOrder != b.sortingOrder) {
                             return a.sortingOrder > b.sortingOrder;
                         }
                         if (a.moduleIndex != b.moduleIndex) {
                             return a.moduleIndex > b.moduleIndex; // enabled later, on top
                         }
                         return a.depth > b.depth;
                     });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) const {
    // Any hit counts, whether or not its object handles events.
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = CurrentModule();
    // Without a live module the answer is false.
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Reference("firstSelectedObject", &EventSystem::firstSelectedObject);
}

} // namespace Engine::Ui
