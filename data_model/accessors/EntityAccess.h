#pragma once
// The bodies shared by every generated flag setter and listener-list subscription, so that the
// generated accessors stay one line each.

#include <algorithm>
#include <memory>
#include <vector>

#include "data_model/events/ListenerList.h"
#include "engine/ecs/Entity.h"

namespace DataModel {

// Sets a flag component: nothing when it already has that state; when set, a spare instance of
// the index's pool is attached, or the entity type's shared instance when the pool is empty.
inline void SetFlag(Engine::Ecs::Entity& entity, int index, bool value,
                    Engine::Ecs::IComponent* sharedInstance) {
    if (value == entity.HasComponent(index)) {
        return;
    }
    if (!value) {
        entity.RemoveComponent(index);
        return;
    }
    Engine::Ecs::IComponent* spare = entity.GetComponentPool(index).Pop();
    entity.AddComponent(index, spare != nullptr ? spare : sharedInstance);
}

// Replaces the listener-list component at `index` with a fresh instance holding `list`.
template <class TComponent>
void ReplaceListenerList(Engine::Ecs::Entity& entity, int index, decltype(TComponent::value) list) {
    auto* component = entity.CreateComponent<TComponent>(index);
    component->value = std::move(list);
    entity.ReplaceComponent(index, component);
}

// Appends a subscriber to the entity's list (made on the first subscription; duplicates are kept)
// and replaces the component, so the first subscription announces an add and later ones a replace.
template <class TComponent, class TListener>
void Subscribe(Engine::Ecs::Entity& entity, int index, TListener* listener) {
    auto* current = static_cast<TComponent*>(entity.FindComponent(index));
    auto list =
        current != nullptr && current->value ? current->value : MakeListenerList<TListener>();
    list->push_back(listener);
    ReplaceListenerList<TComponent>(entity, index, std::move(list));
}

// Removes the first occurrence of a subscriber. An emptied list removes the component when asked
// to; otherwise the component is replaced with the same list, even when nothing was removed.
// The entity must hold the component.
template <class TComponent, class TListener>
void Unsubscribe(Engine::Ecs::Entity& entity, int index, TListener* listener,
                 bool removeComponentWhenEmpty) {
    auto list = entity.GetComponent<TComponent>(index).value;
    if (!list) {
        list = MakeListenerList<TListener>();
    }
    if (const auto it = std::find(list->begin(), list->end(), listener); it != list->end()) {
        list->erase(it);
    }
    if (removeComponentWhenEmpty && list->empty()) {
        entity.RemoveComponent(index);
    } else {
        ReplaceListenerList<TComponent>(entity, index, std::move(list));
    }
}

// Empties `buffer` and copies the subscribers of `list` into it (none for a list never made), so
// that a dispatch walks a copy that subscribing and unsubscribing cannot change.
template <class TListener>
void CopyListeners(const ListenerList<TListener>& list, std::vector<TListener*>& buffer) {
    buffer.clear();
    if (list) {
        buffer.insert(buffer.end(), list->begin(), list->end());
    }
}

} // namespace DataModel
