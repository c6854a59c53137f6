#pragma once
// Base of everything that lives in the scene (scene objects and their components): it carries the
// life token that handles watch, so code holding a handle can tell when its target is gone. Both
// the objects and their tokens are made in the scene's own memory (ObjectMemory).

#include <cstddef>
#include <new>
#include <utility>

#include "engine/scene/CountedRef.h"
#include "engine/scene/ObjectMemory.h"

namespace Engine {

/// Shared between one engine object and every handle to it; cleared when the object is destroyed,
/// even while its memory is still waiting to be freed at the end of the frame. It is freed when
/// the object and the last handle holding it are gone.
struct LifeToken {
    bool alive = true;
};

/// A holder of a life token (null or counted): one block of eight bytes per object, copied
/// without atomic steps (see CountedRef).
class LifeTokenRef : public CountedRef<LifeToken> {
public:
    LifeTokenRef() = default;
    /// A new token, alive, held by the returned holder alone.
    static LifeTokenRef Make() { return LifeTokenRef(CountedRef::Make()); }
    /// The target still lives (false for an empty holder).
    bool Alive() const {
        const LifeToken* token = Get();
        return token != nullptr && token->alive;
    }

private:
    explicit LifeTokenRef(CountedRef made) : CountedRef(std::move(made)) {}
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
