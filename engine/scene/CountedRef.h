#pragma once
// A holder of an object shared by a count of its holders (null or counted): eight bytes, the
// object and its count one block of the scene's own memory (ObjectMemory), copied without atomic
// steps. The scene, its objects' life tokens and names, and the entities' listener lists belong
// to the main thread; a board holds millions of these and its walks copy them at every step.

#include <cstdint>
#include <new>
#include <utility>

#include "engine/scene/ObjectMemory.h"

namespace Engine {

template <class T>
class CountedRef {
public:
    CountedRef() = default;
    /// A new object made from `args`, held by the returned holder alone.
    template <class... Args>
    static CountedRef Make(Args&&... args) {
        CountedRef made;
        made.block = ::new (ObjectMemory::Allocate(sizeof(Block), alignof(Block)))
            Block(std::forward<Args>(args)...);
        return made;
    }
    CountedRef(const CountedRef& other) noexcept : block(other.block) {
        if (block != nullptr) {
            ++block->holders;
        }
    }
    CountedRef(CountedRef&& other) noexcept : block(other.block) { other.block = nullptr; }
    CountedRef& operator=(const CountedRef& other) noexcept {
        if (other.block != nullptr) {
            ++other.block->holders;
        }
        Drop();
        block = other.block;
        return *this;
    }
    CountedRef& operator=(CountedRef&& other) noexcept {
        if (this != &other) {
            Drop();
            block = other.block;
            other.block = nullptr;
        }
        return *this;
    }
    ~CountedRef() { Drop(); }

    void Reset() noexcept {
        Drop();
        block = nullptr;
    }
    T* Get() const { return block != nullptr ? &block->value : nullptr; }
    T* operator->() const { return &block->value; }
    T& operator*() const { return block->value; }
    explicit operator bool() const { return block != nullptr; }
    /// The same object (or both null).
    friend bool operator==(const CountedRef& a, const CountedRef& b) { return a.block == b.block; }

private:
    struct Block {
        template <class... Args>
        explicit Block(Args&&... args) : value(std::forward<Args>(args)...) {}
        std::uint32_t holders = 1;
        T value;
    };

    void Drop() noexcept {
        if (block != nullptr && --block->holders == 0) {
            block->~Block();
            ObjectMemory::Release(block, sizeof(Block), alignof(Block));
        }
    }

    Block* block = nullptr;
};

} // namespace Engine
