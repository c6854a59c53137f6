#pragma once
// Base of everything that lives in the scene (scene objects and their components): it carries the
// life token that handles watch, so code holding a handle can tell when its target is gone. Both
// the objects and their tokens are made in the scene's own memory (ObjectMemory).

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/scene/ObjectMemory.h"

namespace Engine {

/// Shared between one engine object and every handle to it; cleared when the object is destroyed,
/// even while its memory is still waiting to be freed at the end of the frame. It is freed when
/// the object and the last handle holding it are gone. The count is a plain one: the scene, its
/// objects and their handles belong to the main thread.
struct LifeToken {
    std::uint32_t holders = 1;
    bool alive = true;
};

/// A holder of a life token (null or counted). Eight bytes, one block of eight in the scene's
/// memory per object, and copies without atomic steps: a board has millions of objects and
/// components, and walks that keep handles to them copy these at every step.
class LifeTokenRef {
public:
    LifeTokenRef() = default;
    /// A new token, alive, held by the returned holder alone.
    static LifeTokenRef Make() {
        LifeTokenRef made;
        made.token =
            ::new (ObjectMemory::Allocate(sizeof(LifeToken), alignof(LifeToken))) LifeToken{};
        return made;
    }
    LifeTokenRef(const LifeTokenRef& other) noexcept : token(other.token) {
        if (token != nullptr) {
            ++token->holders;
        }
    }
    LifeTokenRef(LifeTokenRef&& other) noexcept : token(other.token) { other.token = nullptr; }
    LifeTokenRef& operator=(const LifeTokenRef& other) noexcept {
        if (other.token != nullptr) {
            ++other.token->holders;
        }
        Drop();
        token = other.token;
        return *this;
    }
    LifeTokenRef& operator=(LifeTokenRef&& other) noexcept {
        if (this != &other) {
            Drop();
            token = other.token;
            other.token = nullptr;
        }
        return *this;
    }
    ~LifeTokenRef() { Drop(); }

    void Reset() noexcept {
        Drop();
        token = nullptr;
    }
    LifeToken* Get() const { return token; }
    LifeToken* operator->() const { return token; }
    explicit operator bool() const { return token != nullptr; }
    /// The target still lives (false for an empty holder).
    bool Alive() const { return token != nullptr && token->alive; }
    friend bool operator==(const LifeTokenRef& a, const LifeTokenRef& b) {
        return a.token == b.token;
    }

private:
    void Drop() noexcept {
        if (token != nullptr && --token->holders == 0) {
            token->~LifeToken();
            ObjectMemory::Release(token, sizeof(LifeToken), alignof(LifeToken));
        }
    }

    LifeToken* token = nullptr;
};

class Object {
public:
    Object() : token(LifeTokenRef::Make()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token->alive = false; }

    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ObjectMemory::Release(block, size);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    // The unsized form: sized deallocation is not on by default in every compiler this builds with.
    static void operator delete(void* block, std::size_t /*size*/,
                                std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }
    static void* operator new(std::size_t /*size*/, void* place) noexcept { return place; }
    static void operator delete(void* /*block*/, void* /*place*/) noexcept {}

    /// False once the object has been destroyed (it may still be in memory until the frame ends).
    bool IsAlive() const { return token->alive; }
    const LifeTokenRef& Token() const { return token; }

protected:
    void MarkDestroyed() { token->alive = false; }

private:
    LifeTokenRef token;
};

} // namespace Engine
