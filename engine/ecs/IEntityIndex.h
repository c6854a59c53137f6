#pragma once
// What a context knows of the entity indices it holds: a name to fetch them by, and switching
// them on and off. Concrete indices are PrimaryEntityIndex and EntityIndex (or classes on them).

#include <cstddef>
#include <span>
#include <string>

namespace Engine::Ecs {

class IEntityIndex {
public:
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const noexcept = 0;
    // Follows its group again and files the group's current members.
    virtual void Activate() = 0;
    // Stops following its group and forgets every key.
    virtual void Deactivate() = 0;
    // About `entities` entities holding the component kinds `kinds` are about to be made (a load
    // about to read them): an index whose group they would join may take room for their keys now,
    // instead of growing its tables on the way. Only a hint; lookups answer the same either way.
    virtual void Reserve(std::size_t entities, std::span<const int> kinds) {
        (void)entities;
        (void)kinds;
    }
};

} // namespace Engine::Ecs
