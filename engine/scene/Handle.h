#pragma once
// A borrowed reference to a scene object or component that reads as empty once its target has
// been destroyed, wherever that happened (by its owner, with its parent, with its scene).

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace Engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {} // NOLINT: an empty handle reads like a null pointer
    Handle(T* target)
        : ptr(target) // NOLINT: taking a handle of a live object is routine
    {
        if (target != nullptr) {
            token = static_cast<const Object*>(target)->Token();
        }
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& other) // NOLINT
        : ptr(other.Raw())
        , token(other.RawToken()) {}

    /// The target, or null when the handle is empty or the target has been destroyed.
    T* Get() const { return token.Alive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True for a handle that was given a target which has since been destroyed.
    bool IsDestroyed() const { return token && !token->alive; }
    bool IsEmpty() const { return ptr == nullptr; }
    void Reset() {
        ptr = nullptr;
        token.Reset();
    }

    /// Identity of the target, live or not; for keys and comparisons only, never dereference.
    T* Raw() const { return ptr; }
    const LifeTokenRef& RawToken() const { return token; }

    template <class U>
    Handle<U> Cast() const {
        Handle<U> result;
        if (U* cast = dynamic_cast<U*>(Get())) {
            result = Handle<U>(cast);
        }
        return result;
    }

    // Two handles are equal when they were made from the same object (a new object at a freed
    // address has another token, so it never equals a stale handle).
    friend bool operator==(const Handle& a, const Handle& b) {
        return a.ptr == b.ptr && a.token == b.token;
    }

private:
    T* ptr = nullptr;
    LifeTokenRef token;
};

} // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(const Engine::Handle<T>& h) const noexcept {
        return std::hash<const void*>{}(h.Raw());
    }
};
