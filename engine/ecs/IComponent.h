#pragma once
// Base of every component record. Components are plain records that the context recycles through
// per-index pools, so they carry no identity of their own; the only virtual behaviour is the text
// form used when an entity is printed.

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine::Ecs {

class IComponent {
public:
    virtual ~IComponent() = default;

    // Text of the component inside an entity's text form. By default the component's name in its
    // context ("Position"); records with a text form of their own override it ("UniqueId=abc").
    virtual std::string ToString(std::string_view componentName) const {
        return std::string(componentName);
    }

protected:
    IComponent() = default;
    IComponent(const IComponent&) = default;
    IComponent& operator=(const IComponent&) = default;
};

// Describes the record type of one component index: its type name, its C++ type and how to make an
// empty instance when the index's pool has none to spare - on the heap, or in memory the context
// provides (of `size` bytes aligned to `alignment`), which is how contexts keep the instances of
// one index side by side.
struct ComponentType {
    std::string name; // the record type's name, e.g. "PositionComponent"
    std::type_index type = typeid(void);
    std::unique_ptr<IComponent> (*create)() = nullptr;
    IComponent* (*construct)(void* memory) = nullptr;
    std::size_t size = 0;
    std::size_t alignment = 0;

    template <class T>
    static ComponentType Of(std::string typeName) {
        return ComponentType{std::move(typeName),
                             typeid(T),
                             []() -> std::unique_ptr<IComponent> { return std::make_unique<T>(); },
                             [](void* memory) -> IComponent* { return ::new (memory) T(); },
                             sizeof(T),
                             alignof(T)};
    }
};

} // namespace Engine::Ecs
