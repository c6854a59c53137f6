#pragma once
// A weak reference to an entity that can tell when its target is gone: it remembers the entity
// object and the object's version, and the version changes when the entity is destroyed, so a
// destroyed entity - and a recycled object now serving as another entity - reads as none.
// Components that point at another entity (a move's target) hold one of these. A handle must not
// outlive the context of its entity (contexts live for the whole program).

#include "engine/ecs/Entity.h"

#include <cstdint>

namespace Engine::Ecs {

template <class TEntity>
class EntityHandle {
public:
    EntityHandle() = default;
    EntityHandle(TEntity* entity) noexcept // NOLINT: a handle is made wherever an entity is stored
        : target(entity)
        , version(entity != nullptr ? target->Version() : 0)
        , targetCreationIndex(entity != nullptr ? target->creationIndex() : -1) {
        if (target != nullptr && !target->IsEnabled()) {
            target = nullptr; // a destroyed entity cannot be referred to
        }
    }

    // The entity while it lives, else null.
    TEntity* Get() const noexcept { return IsAlive() ? target : nullptr; }
    bool IsAlive() const noexcept {
        return target != nullptr && target->IsEnabled() && target->Version() == version;
    }
    explicit operator bool() const noexcept { return IsAlive(); }
    TEntity* operator->() const noexcept { return Get(); }

    // True for a handle that was given an entity, whether or not it still lives.
    bool WasSet() const noexcept { return target != nullptr; }
    // The creation index the target had when the handle was made (-1 for an empty handle).
    int CreationIndex() const noexcept { return targetCreationIndex; }

    void Reset() noexcept { *this = EntityHandle(); }

    // Handles are equal when they were made from the same entity life.
    bool operator==(const EntityHandle& other) const noexcept {
        return target == other.target && version == other.version;
    }

private:
    TEntity* target = nullptr;
    std::uint32_t version = 0;
    int targetCreationIndex = -1;
};

} // namespace Engine::Ecs
