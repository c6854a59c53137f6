#pragma once
// Every component instance a context makes for one component index, side by side in chunks, so
// that the components of entities made one after another are neighbours in memory. The arena owns
// the instances for the life of the context; the index's pool recycles them in between. An
// instance of a type that does not fit the index's slot shape (only possible when one index is
// given two record types) is made on the heap instead, and owned all the same.

#include "engine/ecs/ChunkedArena.h"
#include "engine/ecs/IComponent.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Engine::Ecs::detail {

class ComponentArena {
public:
    ComponentArena() = default;
    ~ComponentArena() {
        for (IComponent* component : made) {
            component->~IComponent();
        }
    }
    ComponentArena(ComponentArena&&) noexcept = default;
    ComponentArena& operator=(ComponentArena&&) = delete;
    ComponentArena(const ComponentArena&) = delete;
    ComponentArena& operator=(const ComponentArena&) = delete;

    template <class T>
    T* Make() {
        if (!Prepare(sizeof(T), alignof(T))) {
            return static_cast<T*>(Adopt(std::make_unique<T>()));
        }
        MakeRoom();
        void* memory = slots.Allocate();
        T* component = nullptr;
        try {
            component = ::new (memory) T();
        } catch (...) {
            slots.UndoAllocate();
            throw;
        }
        Keep(component);
        return component;
    }

    // An empty instance of the described type (null when the description cannot make one).
    IComponent* Make(const ComponentType& type) {
        if (type.construct == nullptr || !Prepare(type.size, type.alignment)) {
            return type.create != nullptr ? Adopt(type.create()) : nullptr;
        }
        MakeRoom();
        void* memory = slots.Allocate();
        IComponent* component = nullptr;
        try {
            component = type.construct(memory);
        } catch (...) {
            slots.UndoAllocate();
            throw;
        }
        Keep(component);
        return component;
    }

    // Takes ownership of an instance made elsewhere.
    IComponent* Adopt(std::unique_ptr<IComponent> component) {
        if (!component) {
            return nullptr;
        }
        heap.push_back(std::move(component));
        return heap.back().get();
    }

    std::size_t Count() const noexcept { return made.size() + heap.size(); }

private:
    bool Prepare(std::size_t size, std::size_t alignment) {
        if (!slots.IsConfigured()) {
            slots.Configure(size, alignment);
        }
        return slots.Fits(size, alignment);
    }

    // Room for one more entry in `made`, so that keeping a constructed instance cannot throw.
    void MakeRoom() {
        if (made.size() == made.capacity()) {
            made.reserve(made.capacity() * 2 + 16);
        }
    }
    void Keep(IComponent* component) noexcept { made.push_back(component); }

    ChunkedArena slots;
    std::vector<IComponent*> made; // the instances in the slots, destroyed with the arena
    std::vector<std::unique_ptr<IComponent>> heap;
};

} // namespace Engine::Ecs::detail
