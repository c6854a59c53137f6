#pragma once
// Base of every entity: a row of the components it holds (found by index in two reads, see
// ContextCore::AllocateRow), add / replace / remove / get / has by index, destruction, and owner-tracked retain and release. Typed entity
// classes derive from it and add named accessors over the index operations; contexts make every
// entity object through their entity factory and reuse it once it is destroyed and nobody holds it.

#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/ContextCore.h"
#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/IComponent.h"
#include "engine/ecs/ObserverList.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Ecs {

template <class TEntity>
class Context;

class Entity;

// Hears one entity's changes. Every call comes after the entity has changed; on a remove or a
// replace the previous component still holds its values during the call and goes back to its
// pool only afterwards.
class IEntityObserver {
public:
    virtual ~IEntityObserver() = default;
    virtual void OnComponentAdded(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentRemoved(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentReplaced(Entity& entity, int index, IComponent* previous,
                                     IComponent* current) = 0;
    virtual void OnEntityDestroyed(Entity& entity) = 0;
};

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Fixed when the context hands the entity out; rises with each creation in the context.
    int creationIndex() const noexcept { return assignedCreationIndex; }
    const ContextInfo& contextInfo() const;
    int totalComponents() const noexcept { return componentKinds; }

    // False once destroyed (and before a context first hands the entity out).
    bool IsEnabled() const noexcept { return enabled; }
    // True while Destroy() strips the entity's components, so that an observer can tell a
    // component removed by the destruction from one removed while the entity lives on.
    bool IsBeingDestroyed() const noexcept { return beingDestroyed; }
    // Changes each time the entity is destroyed, so a handle taken earlier can tell.
    std::uint32_t Version() const noexcept { return version; }
    // Dense number of this entity object within its context; stays with the object across reuse.
    std::uint32_t ContextSlot() const noexcept { return contextSlot; }

    // Attaches a component at an empty index. The component must live as long as the context:
    // one from CreateComponent, a shared flag instance, or one handed over as a unique_ptr.
    void AddComponent(int index, IComponent* component);
    IComponent* AddComponent(int index, std::unique_ptr<IComponent> component);
    // Detaches the component at the index and returns it to the index's pool.
    void RemoveComponent(int index);
    // Puts the component at the index: a replace when one is present (the previous one returns to
    // the pool after the observers ran), an add when none is, a remove when `component` is null.
    void ReplaceComponent(int index, IComponent* component);
    IComponent* ReplaceComponent(int index, std::unique_ptr<IComponent> component);

    // The component at the index; throws when there is none.
    IComponent* GetComponent(int index) const {
        if (IComponent* component = FindComponent(index)) {
            return component;
        }
        ThrowMissing(index);
    }
    template <class T>
    T& GetComponent(int index) const {
        return static_cast<T&>(*GetComponent(index));
    }
    // The component at the index, or null.
    IComponent* FindComponent(int index) const noexcept {
        if (!IsIndex(index)) {
            return nullptr;
        }
        const unsigned place = places[index];
        return place != 0 ? Slots()[place - 1] : nullptr;
    }

    bool HasComponent(int index) const noexcept { return IsIndex(index) && places[index] != 0; }
    bool HasComponents(std::span<const int> indices) const noexcept;
    bool HasComponents(std::initializer_list<int> indices) const noexcept;
    bool HasAnyComponent(std::span<const int> indices) const noexcept;
    bool HasAnyComponent(std::initializer_list<int> indices) const noexcept;
    int ComponentCount() const noexcept { return componentCount; }

    // Components and their indices in ascending index order; the `into` forms empty the list first.
    std::vector<IComponent*> GetComponents() const;
    void GetComponents(std::vector<IComponent*>& into) const;
    std::vector<int> GetComponentIndices() const;
    void GetComponentIndices(std::vector<int>& into) const;

    // Removes every component in ascending index order, announcing each removal.
    void RemoveAllComponents();

    // The context's pool of spare instances for the index.
    ComponentPool& GetComponentPool(int index) const {
        if (!IsIndex(index)) {
            ThrowOutOfRange(index);
        }
        return core->Pool(index);
    }
    // A spare instance of the index's pool, else a new one (owned by the context). Its fields
    // still hold their last values: the caller overwrites all of them before attaching it.
    IComponent* CreateComponent(int index);
    template <class T>
    T* CreateComponent(int index) {
        if (IComponent* spare = GetComponentPool(index).Pop()) {
            return static_cast<T*>(spare);
        }
        return core->MakeComponent<T>(index);
    }

    // Removes every component (each removal announced, ascending), then disables the entity. The
    // context reuses the object once no owner retains it.
    void Destroy();

    // Owner-tracked holds: an owner may hold an entity once. The context reuses a destroyed entity
    // only when nobody holds it.
    void Retain(const void* owner);
    void Release(const void* owner);
    // Hands one owner's hold to another without the entity being unheld in between.
    void TransferRetain(const void* from, const void* to);
    int RetainCount() const noexcept {
        return ownerCount + (extras ? static_cast<int>(extras->owners.size()) : 0);
    }
    bool IsRetainedBy(const void* owner) const noexcept;

    // Extra observers of this entity (the context is told first, without being listed here).
    // They are dropped when the entity is destroyed.
    void AddObserver(IEntityObserver* observer);
    void RemoveObserver(IEntityObserver* observer);

    // "Entity_<creationIndex>(<component texts in index order>)".
    std::string ToString() const;

private:
    template <class TEntity>
    friend class Context;

    // What few entities need: observers of their own, and owners beyond the inline ones.
    struct Extras {
        ObserverList<IEntityObserver> observers;
        std::vector<const void*> owners;
    };

    bool IsIndex(int index) const noexcept {
        return static_cast<unsigned>(index) < static_cast<unsigned>(componentKinds);
    }
    void Attach(detail::ContextCore* context, std::uint32_t slot, detail::ContextCore::Place* row,
                std::uint16_t room) noexcept;
    // The row's parts after its places (see ContextCore::AllocateRow): the components, and which
    // index sits at each place.
    IComponent** Slots() const noexcept {
        return reinterpret_cast<IComponent**>(places +
                                              detail::ContextCore::PlaceBytes(componentKinds));
    }
    detail::ContextCore::Place* IndexAt() const noexcept {
        return reinterpret_cast<detail::ContextCore::Place*>(Slots() + capacity);
    }
    // Puts a component at an index that has none, growing the row when it is full.
    void Put(int index, IComponent* component);
    [[gnu::noinline]] void GrowRow();
    // Takes the index's component out of the row: the last one moves into its place.
    void Take(int index) noexcept;
    void Activate(int creationIndex);
    IComponent* AdoptComponent(int index, std::unique_ptr<IComponent> component);
    void CheckChangeable(int index, const char* operation) const {
        if (!enabled || !IsIndex(index)) {
            ThrowUnchangeable(index, operation);
        }
    }
    [[noreturn]] void ThrowMissing(int index) const;
    [[noreturn]] void ThrowOutOfRange(int index) const;
    [[noreturn]] void ThrowUnchangeable(int index, const char* operation) const;
    void DetachComponent(int index);
    bool HasObservers() const noexcept { return extras && !extras->observers.IsEmpty(); }
    Extras& ExtrasMade();

    // Everything a change, a walk or a hold reads fits one cache line, so that a context's entity
    // objects, placed side by side, are read as one stream. Most entities have one owner at a time
    // (a collector, then the system it hands the entity to): that one sits inline, the rest in
    // the extras.
    static constexpr int INLINE_OWNERS = 1;
    detail::ContextCore* core = nullptr;
    detail::ContextCore::Place* places = nullptr; // the entity's component row, from its context
    std::unique_ptr<Extras> extras;
    const void* owners[INLINE_OWNERS] = {};
    int assignedCreationIndex = -1;
    std::uint32_t contextSlot = 0;
    std::uint32_t version = 0;
    std::uint16_t componentKinds = 0;
    std::uint16_t componentCount = 0;
    std::uint16_t capacity = 0;  // room in the row
    std::int16_t ownerCount = 0; // inline owners held
    bool enabled = false;
    // Bit-fields, so that the entity stays within its cache line.
    bool queuedForReuse : 1 = false;
    bool beingDestroyed : 1 = false;
};

} // namespace Engine::Ecs
