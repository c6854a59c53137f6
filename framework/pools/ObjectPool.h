#pragma once
// A stack of reusable objects of one type: Get hands out the object returned last (or a new one
// from the create callback when none waits), Pool takes one back after running the optional reset
// callback. No upper bound; it never shrinks and keeps no record of what it handed out.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Tolv::Framework::Utils {

template <class T>
class ObjectPool {
public:
    using CreateFunc = std::function<T()>;
    using ResetFunc = std::function<void(T&)>;

    explicit ObjectPool(CreateFunc create, ResetFunc reset = nullptr)
        : createFunc(std::move(create))
        , resetFunc(std::move(reset)) {}

    /// Makes `amount` objects with the create callback and stacks them; the reset callback does
    /// not run. Nothing for 0 or less.
    void Warm(int amount) {
        for (int i = 0; i < amount; ++i) {
            pool.push_back(createFunc());
        }
    }

    /// The most recently pooled object, or a new one; no callback runs on a pooled object.
    T Get() {
        if (pool.empty()) {
            return createFunc();
        }
        T obj = std::move(pool.back());
        pool.pop_back();
        return obj;
    }

    /// Runs the reset callback on `obj` when there is one, then stacks it. Any object is taken,
    /// even one that is stacked already: callers return each object once.
    void Pool(T obj) {
        if (resetFunc) {
            resetFunc(obj);
        }
        pool.push_back(std::move(obj));
    }

    /// Objects waiting to be reused.
    std::size_t Count() const { return pool.size(); }

private:
    std::vector<T> pool;
    CreateFunc createFunc;
    ResetFunc resetFunc;
};

} // namespace Tolv::Framework::Utils
