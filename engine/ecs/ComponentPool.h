#pragma once
// Spare component instances of one component index of one context. A removed or replaced
// component is pushed here and the next add of that index pops it, so a steady game allocates no
// components. The pool only borrows: the instances are owned by the context (or, for shared flag
// instances, by the code that made them), which is why one instance may sit in the pool twice.

#include "engine/ecs/IComponent.h"

#include <cstddef>
#include <vector>

namespace Engine::Ecs {

class ComponentPool {
public:
    bool IsEmpty() const noexcept { return spare.empty(); }
    std::size_t Count() const noexcept { return spare.size(); }

    void Push(IComponent* component) { spare.push_back(component); }

    // The most recently pushed instance, or null when the pool is empty.
    IComponent* Pop() noexcept {
        if (spare.empty()) {
            return nullptr;
        }
        IComponent* component = spare.back();
        spare.pop_back();
        return component;
    }

    void Clear() noexcept { spare.clear(); }

private:
    std::vector<IComponent*> spare;
};

} // namespace Engine::Ecs
