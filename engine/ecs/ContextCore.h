#pragma once
// The part of a context that its entities reach without knowing the entity type: the description,
// the per-index component pools, the store that owns every component instance the context made,
// and the hooks through which an entity reports its changes. Only Entity and Context use it.

#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/IComponent.h"

#include <memory>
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
    ComponentPool& Pool(int index) { return pools[static_cast<std::size_t>(index)]; }

    // Takes ownership of a component made outside the pools; returns it for attaching.
    IComponent* Adopt(std::unique_ptr<IComponent> component);

    // A spare instance of the index's pool, else a new one of the index's component type.
    IComponent* CreateComponent(int index);

    std::size_t OwnedComponentCount() const noexcept { return owned.size(); }

    virtual void OnComponentAdded(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentRemoved(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentReplaced(Entity& entity, int index, IComponent* previous,
                                     IComponent* current) = 0;
    virtual void OnEntityDestroyed(Entity& entity) = 0;
    virtual void OnEntityReleased(Entity& entity) = 0;

private:
    int componentKinds;
    ContextInfo info;
    std::vector<ComponentPool> pools;
    std::vector<std::unique_ptr<IComponent>> owned;
};

} // namespace detail
} // namespace Engine::Ecs
