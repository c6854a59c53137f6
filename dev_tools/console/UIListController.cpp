/*
 * Hands out entry objects and takes them back for reuse, with one free list per template.
 * AddElement gets an object through Take, which also records it with its template index;
 * RemoveElement uses that index to return it to the right free list. CreateList and ClearList are
 * built on these two. Entries are held by handle, so the code checks for objects that no longer
 * exist before using them.
 */
#include "dev_tools/console/UIListController.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"

namespace Tolv::Dev::Console {

namespace {

// The cast goes from Component across to IUIListElement, so it finds components that derive from
// both and passes over the others.
template <class F>
void ForEachListElement(Engine::SceneObject& object, F&& call) {
    for (Engine::Component* component : object.GetComponentsBelow<Engine::Component>(true)) {
        if (auto* element = dynamic_cast<IUIListElement*>(component)) {
            call(*element);
        }
    }
}

} // namespace

Engine::SceneObject* UIListController::Take(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(templates.size()) ||
        templates[static_cast<std::size_t>(templateIndex)].Get() == nullptr) {
        Engine::EngineLog::LogError("The list " + GetSceneObject().Name() +
                                    " has no entry template " + std::to_string(templateIndex));
        return nullptr;
    }
    // Free lists are added on demand: a first request for template 2 makes room for indexes 0 to
    // 2. RemoveElement relies on this and indexes the pool without a check.
    if (objectPool.size() <= static_cast<std::size_t>(templateIndex)) {
        objectPool.resize(static_cast<std::size_t>(templateIndex) + 1);
    }
    auto& free = objectPool[static_cast<std::size_t>(templateIndex)];
    Engine::SceneObject* object = nullptr;
    // Takes the object pooled longest ago and discards handles whose object is gone.
    while (object == nullptr && !free.empty()) {
        object = free.front().Get();
        free.erase(free.begin());
    }
    if (object == nullptr) {
        object = Engine::SceneObject::Instantiate(
            *templates[static_cast<std::size_t>(templateIndex)].Get(), &GetSceneObject());
        // Only new objects are reset; a reused one keeps the scale and position it had when
        // pooled.
        object->GetTransform().SetLocalScale({1, 1, 1});
        object->GetTransform().SetLocalPosition({0, 0, 0});
    }
    // Records are appended even for entries shown first, so Item's order can differ from the order
    // of the children.
    listElements.emplace_back(object->GetHandle(), templateIndex);
    return object;
}

Engine::SceneObject*
UIListController::AddElement(const std::function<void(Engine::SceneObject&)>& onCreate,
                             int templateIndex, bool addToFront) {
    Engine::SceneObject* object = Take(templateIndex);
    if (object == nullptr) {
        return nullptr;
    }
    if (addToFront) {
        object->MoveToFirstSibling();
    } else {
        object->MoveToLastSibling();
    }
    // The entry is active before `onCreate` fills it, and Showed comes last, so elements see the
    // filled entry.
    object->SetActive(true);
    if (onCreate) {
        onCreate(*object);
    }
    ForEachListElement(*object, [](IUIListElement& element) { element.Showed(); });
    return object;
}

void UIListController::CreateList(int count, const OnCreate& onCreate,
                                  const OnPooled& onElementPooled, int templateIndex) {
    // Clearing first puts the old entries in the pool, where the loop can take them again. A count
    // of 0 or less leaves the list empty.
    ClearList(onElementPooled);
    for (int i = 0; i < count; ++i) {
        AddElement(
            [&](Engine::SceneObject& object) {
                if (onCreate) {
                    onCreate(i, object);
                }
            },
            templateIndex, false);
    }
}

void UIListController::ClearList(const OnPooled& onElementPooled) {
    // Each pass erases record i, and going backwards keeps the lower indexes valid.
    for (int i = Length() - 1; i >= 0; --i) {
        Engine::SceneObject* object = listElements[static_cast<std::size_t>(i)].first.Get();
        // A destroyed entry has nothing to pool, so only its record goes and the callback is not
        // called.
        if (object == nullptr) {
            listElements.erase(listElements.begin() + i);
            continue;
        }
        RemoveElement(*object, i);
        if (onElementPooled) {
            onElementPooled(*object);
        }
    }
}

void UIListController::RemoveElement(Engine::SceneObject& object) {
    int index = -1;
    for (int i = 0; i < Length(); ++i) {
        if (listElements[static_cast<std::size_t>(i)].first.Get() == &object) {
            index = i;
            break;
        }
    }
    // An object that was not found is passed on as -1, which the overload answers with a warning.
    RemoveElement(object, index);
}

void UIListController::RemoveElement(Engine::SceneObject& object, int index) {
    if (index < 0) {
        Engine::EngineLog::LogWarning("The list " + GetSceneObject().Name() + " cannot pool " +
                                      object.Name() + ": it is not one of its entries");
        return;
    }
    // Index and object must agree, since earlier removals shift the records and an old index may
    // now name another entry.
    if (index >= Length() || listElements[static_cast<std::size_t>(index)].first.Get() != &object) {
        Engine::EngineLog::LogError("The list " + GetSceneObject().Name() + " has no record of " +
                                    object.Name() + " at " + std::to_string(index));
        return;
    }
    const int templateIndex = listElements[static_cast<std::size_t>(index)].second;
    objectPool[static_cast<std::size_t>(templateIndex)].push_back(object.GetHandle());
    object.SetActive(false);
    listElements.erase(listElements.begin() + index);
    // Pooled is called last, when the entry is already inactive and no longer counted by Length.
    ForEachListElement(object, [](IUIListElement& element) { element.Pooled(); });
}

Engine::SceneObject* UIListController::Item(int i) const {
    if (i < 0 || i >= Length()) {
        return nullptr;
    }
    return listElements[static_cast<std::size_t>(i)].first.Get();
}

void UIListController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIListController>("UIListController")
        .Reference("templates", &UIListController::templates);
}

} // namespace Tolv::Dev::Console
