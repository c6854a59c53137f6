#pragma once
// What code that handles every context alike (printing, the save format, resets) needs of one,
// whatever its entity type; and the root that lists a program's contexts.

#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/ContextInfo.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Ecs {

class Entity;

class IContext {
public:
    virtual ~IContext() = default;
    virtual const ContextInfo& contextInfo() const noexcept = 0;
    virtual int totalComponents() const noexcept = 0;
    // The index of the component kind of that name (as the description lists it), -1 for a name
    // the context does not have. Answered from a table made with the context.
    virtual int FindComponentIndex(std::string_view name) const noexcept = 0;
    // The context's name.
    virtual std::string ToString() const = 0;
    virtual std::size_t Count() const noexcept = 0;
    virtual Entity* CreateBaseEntity() = 0;
    // About `entities` entities holding the component kinds `kinds` are about to be made (a load
    // about to read a list of them): the context's tables that would grow on the way, such as the
    // key tables of the entity indices those entities join, take room for them once. Only a hint.
    virtual void ReserveEntities(std::size_t entities, std::span<const int> kinds) {
        (void)entities;
        (void)kinds;
    }
    // Empties `into` and lists the live entities in creation order.
    virtual void GetAllEntities(std::vector<Entity*>& into) const = 0;
    virtual ComponentPool& GetComponentPool(int index) = 0;
    // A spare instance of the index's pool, else a new one in the context's own storage, owned by
    // the context (as Entity::CreateComponent); for an instance filled before its entity is made.
    // Its fields still hold their last values when it was a spare. One that ends up unused goes
    // back to the pool.
    virtual IComponent* CreateComponent(int index) = 0;
    // Destroys every live entity.
    virtual void DestroyAllEntities() = 0;
    // Destroys every live entity and starts creation indices again from the starting value.
    virtual void Reset() = 0;
};

class IContexts {
public:
    virtual ~IContexts() = default;
    virtual std::vector<IContext*> allContexts() const = 0;
};

} // namespace Engine::Ecs
