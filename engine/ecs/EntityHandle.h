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
        : entity_(entity)
        , version_(entity != nullptr ? entity->Version() : 0)
        , creationIndex_(entity != nullptr ? entity->creationIndex() : -1) {
        if (entity_ != nullptr && !entity_->IsEnabled()) {
            entity_ = nullptr; // a destroyed entity cannot be referred to
        }
    }

    // The entity while it lives, else null.
    TEntity* Get() const noexcept { return IsAlive() ? entity_ : nullptr; }
    bool IsAlive() const noexcept {
        return entity_ != nullptr && entity_->IsEnabled() && entity_->Version() == version_;
    }
    explicit operator bool() const noexcept { return IsAlive(); }
    TEntity* operator->() const noexcept { return Get(); }

    // True for a handle that was given an entity, whether or not it still lives.
    bool WasSet() const noexcept { return entity_ != nullptr; }
    // The creation index the target had when the handle was made (-1 for an empty handle).
    int CreationIndex() const noexcept { return creationIndex_; }

    void Reset() noexcept { *this = EntityHandle(); }

    // Handles are equal when they were made from the same entity life.
    bool operator==(const EntityHandle& other) const noexcept {
        return entity_ == other.entity_ && version_ == other.version_;
    }

private:
    TEntity* entity_ = nullptr;
    std::uint32_t version_ = 0;
    int creationIndex_ = -1;
};

} // namespace Engine::Ecs
