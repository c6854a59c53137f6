#pragma once
// What a context knows of the entity indices it holds: a name to fetch them by, and switching
// them on and off. Concrete indices are PrimaryEntityIndex and EntityIndex (or classes on them).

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
};

} // namespace Engine::Ecs
