#pragma once
// A component field that points at another entity of the same context (a move's target, the next
// game state). Entities are recycled, so a plain pointer could silently name a different entity
// later; the reference remembers the entity's version and reads as null once it was destroyed.

#include <cstdint>

template <class TEntity>
class EntityReference {
public:
    EntityReference() = default;
    EntityReference(TEntity* entity) // NOLINT: implicit, so accessors take an entity pointer
        : entity_(entity), version_(entity != nullptr ? entity->Version() : 0)
    {
    }

    // The entity while it is the one that was referenced and still alive, else null.
    TEntity* Get() const
    {
        return entity_ != nullptr && entity_->IsEnabled() && entity_->Version() == version_ ? entity_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    TEntity* operator->() const { return Get(); }

    bool operator==(const EntityReference& other) const { return Get() == other.Get(); }

private:
    TEntity* entity_ = nullptr;
    std::uint32_t version_ = 0;
};
