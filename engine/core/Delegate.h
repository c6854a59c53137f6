#pragma once

#include "engine/core/Trackable.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

template <class Signature>
class Delegate;

/// A callable with an identity, so that it can be removed from a listener list again.
/// - Bound to an object and a member function: two delegates are equal when they name the same
///   member function of the same object. When the object derives from Trackable (or is held by
///   a shared_ptr), the delegate knows when the object is gone and is never called afterwards.
/// - Bound to a free function: equal when the function is the same.
/// - Made from any other callable (a lambda): each such delegate is its own identity, shared by
///   its copies; keep the delegate to remove it later.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <class T>
    Delegate(T* object, R (T::*method)(Args...)) {
        BindMember(object, method);
        call = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
    }

    template <class T>
    Delegate(const T* object, R (T::*method)(Args...) const) {
        BindMember(object, method);
        call = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
    }

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(const std::shared_ptr<T>& object, M method) {
        BindMember(object.get(), method);
        life = object;
        tracked = true;
        T* raw = object.get();
        call = [raw, method](Args... args) -> R {
            return (raw->*method)(std::forward<Args>(args)...);
        };
    }

    Delegate(R (*function)(Args...)) {
        target = reinterpret_cast<const void*>(function);
        call = function;
    }

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> &&
                 !std::is_pointer_v<std::decay_t<F>> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable) : call(std::forward<F>(callable))
                           , uniqueKey(std::make_shared<char>()) {}

    /// Calls the target. A tracked target that is gone is not called (a default result is returned).
    R operator()(Args... args) const {
        if (tracked && life.expired()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(call); }

    /// False once a tracked target has been destroyed.
    bool IsAlive() const { return call && (!tracked || !life.expired()); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.uniqueKey || b.uniqueKey) {
            return a.uniqueKey == b.uniqueKey;
        }
        if (!a.call || !b.call) {
            return !a.call && !b.call;
        }
        if (a.target != b.target) {
            return false;
        }
        if (a.methodType == nullptr || b.methodType == nullptr) {
            return a.methodType == b.methodType;
        }
        return *a.methodType == *b.methodType && a.methodBytes == b.methodBytes;
    }

private:
    template <class T, class M>
    void BindMember(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(methodBytes), "member function pointer does not fit");
        target = static_cast<const void*>(object);
        methodType = &typeid(M);
        std::memcpy(methodBytes.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Trackable, T>) {
            if (object != nullptr) {
                life = object->LifeToken();
                tracked = true;
            }
        }
    }

    std::function<R(Args...)> call;
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes{};
    std::shared_ptr<char> uniqueKey;
    std::weak_ptr<const void> life;
    bool tracked = false;
};

} // namespace Engine
