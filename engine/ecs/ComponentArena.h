#pragma once
// Every component instance a context makes for one component index, side by side in chunks, so
// that the components of entities made one after another are neighbours in memory. The arena owns
// the instances for the life of the context; the index's pool recycles them in between. The chunks
// hold instances of one record type, the first one made for the index; an instance of any other
// type (only possible when one index is given two record types) is made on the heap instead, and
// owned all the same.

#include "engine/ecs/ChunkedArena.h"
#include "engine/ecs/IComponent.h"

#include <cstddef>
#include <memory>
#include <new>
#include <typeindex>
#include <vector>

namespace Engine::Ecs::detail {

class ComponentArena {
public:
    ComponentArena() = default;
    ~ComponentArena() {
        // Every slot handed out holds a constructed instance: a failed construction gives its slot
        // back at once.
        slots.ForEachSlot([this](void* memory) { BaseIn(memory)->~IComponent(); });
    }
    ComponentArena(ComponentArena&&) noexcept = default;
    ComponentArena& operator=(ComponentArena&&) = delete;
    ComponentArena(const ComponentArena&) = delete;
    ComponentArena& operator=(const ComponentArena&) = delete;

    template <class T>
    T* Make() {
        if (!Accepts(typeid(T), sizeof(T), alignof(T))) {
            return static_cast<T*>(Adopt(std::make_unique<T>()));
        }
        T* component = nullptr;
        Place([&component](void* memory) -> IComponent* {
            component = ::new (memory) T();
            return component;
        });
        return component;
    }

    // An empty instance of the described type (null when the description cannot make one).
    IComponent* Make(const ComponentType& type) {
        if (type.construct == nullptr || !Accepts(type.type, type.size, type.alignment)) {
            return type.create != nullptr ? Adopt(type.create()) : nullptr;
        }
        return Place(type.construct);
    }

    // Takes ownership of an instance made elsewhere.
    IComponent* Adopt(std::unique_ptr<IComponent> component) {
        if (!component) {
            return nullptr;
        }
        heap.push_back(std::move(component));
        return heap.back().get();
    }

    std::size_t Count() const noexcept { return slots.Count() + heap.size(); }

private:
    // Whether the chunks take an instance of the type; the first type asked for sets their shape.
    bool Accepts(std::type_index type, std::size_t size, std::size_t alignment) {
        if (!slots.IsConfigured()) {
            slots.Configure(size, alignment);
            slotType = type;
        }
        return type == slotType;
    }

    template <class TConstruct>
    IComponent* Place(TConstruct&& construct) {
        void* memory = slots.Allocate();
        IComponent* component = nullptr;
        try {
            component = construct(memory);
        } catch (...) {
            slots.UndoAllocate();
            throw;
        }
        // The record's IComponent part sits at the same place in every instance of one type.
        baseOffset = reinterpret_cast<std::byte*>(component) - static_cast<std::byte*>(memory);
        return component;
    }

    IComponent* BaseIn(void* memory) const noexcept {
        return std::launder(
            reinterpret_cast<IComponent*>(static_cast<std::byte*>(memory) + baseOffset));
    }

    ChunkedArena slots;
    std::type_index slotType = typeid(void);
    std::ptrdiff_t baseOffset = 0;
    std::vector<std::unique_ptr<IComponent>> heap;
};

} // namespace Engine::Ecs::detail
