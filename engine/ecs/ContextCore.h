#pragma once
// The part of a context that its entities reach without knowing the entity type: the description,
// the per-index component pools, the per-index arenas that own every component instance the
// context made, the rows of every entity's components, the number of groups watching each
// index, and the hooks through which an entity reports its changes. Only Entity and Context use it.

#include "engine/ecs/ChunkedArena.h"
#include "engine/ecs/ComponentArena.h"
#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/IComponent.h"

#include <cstddef>
#include <cstdint>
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

    // An entity's component row: room for `capacity` components, then for each component index
    // the place of its component in the row (one based; zero where the entity has none), then for
    // each place the index whose component sits there. An entity holds a dozen or two of its
    // context's kinds, so its row is as long as what it holds rather than one slot per kind.
    // Rows come in a few lengths; a row given back is kept for the next one of its length, and
    // every row's memory lasts as long as the context.
    using Place = std::uint8_t;
    static constexpr int MOST_KINDS = 255; // a place is one byte
    // A row of room for at least `capacity` components (set to the room given), its places zero.
    IComponent** AllocateRow(std::uint16_t& capacity);
    void ReleaseRow(IComponent** row, std::uint16_t capacity) noexcept;
    static constexpr std::uint16_t FIRST_ROW = 8;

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
    struct RowLength {
        std::uint16_t capacity;
        ChunkedArena rows;
        void* spare = nullptr; // rows given back, linked through their first slot
    };
    std::vector<RowLength> rowLengths;
};

} // namespace detail
} // namespace Engine::Ecs
