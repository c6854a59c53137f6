#pragma once
// The part of a context that its entities reach without knowing the entity type: the description,
// the per-index component pools, the per-index arenas that own every component instance the
// context made, the table of every entity's component slots, the number of groups watching each
// index, and the hooks through which an entity reports its changes. Only Entity and Context use it.

#include "engine/ecs/ChunkedArena.h"
#include "engine/ecs/ComponentArena.h"
#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/IComponent.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Ecs {

class Entity;

namespace detail {

class ContextCore {
public:
    ContextCore(int totalComponents, ContextInfo contextInfo);
    virtual ~ContextCore();
    ContextCore(const ContextCore&) = delete;
    ContextCore& operator=(const ContextCore&) = delete;

    int TotalComponents() const noexcept { return componentKinds; }
    const ContextInfo& Info() const noexcept { return info; }
    // The index named `name` in the description, -1 when there is none; the first index of a name
    // the description repeats.
    int ComponentIndex(std::string_view name) const noexcept {
        const auto it = indicesByName.find(name);
        return it != indicesByName.end() ? it->second : -1;
    }
    ComponentPool& Pool(int index) noexcept { return pools[static_cast<std::size_t>(index)]; }

    // Takes ownership of a component made outside the pools; returns it for attaching.
    IComponent* Adopt(int index, std::unique_ptr<IComponent> component);

    // A spare instance of the index's pool, else a new one of the index's component type.
    IComponent* CreateComponent(int index);

    // A new instance of T for the index, in the index's arena.
    template <class T>
    T* MakeComponent(int index) {
        return arenas[static_cast<std::size_t>(index)].Make<T>();
    }

    std::size_t OwnedComponentCount() const noexcept;

    // A zeroed row of TotalComponents() component slots for a new entity object; it stays valid
    // for the life of the context.
    IComponent** AllocateComponentRow();

    // Whether any group follows the index: changes of unwatched indices skip the context.
    bool IsWatched(int index) const noexcept {
        return watchers[static_cast<std::size_t>(index)] != 0;
    }
    void Watch(int index) { ++watchers[static_cast<std::size_t>(index)]; }

    virtual void OnComponentAdded(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentRemoved(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentReplaced(Entity& entity, int index, IComponent* previous,
                                     IComponent* current) = 0;
    virtual void OnEntityDestroyed(Entity& entity) = 0;
    virtual void OnEntityReleased(Entity& entity) = 0;

private:
    int componentKinds;
    ContextInfo info;
    // Views of info's names, which live as long as the context.
    std::unordered_map<std::string_view, int> indicesByName;
    std::vector<ComponentPool> pools;
    std::vector<ComponentArena> arenas;
    std::vector<unsigned> watchers;
    ChunkedArena rows;
};

} // namespace detail
} // namespace Engine::Ecs
