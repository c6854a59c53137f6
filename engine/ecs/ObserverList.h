#pragma once
// A list of borrowed observer pointers that may be changed while it is being dispatched: an
// observer removed during a dispatch is skipped from then on (its slot is blanked and compacted
// once the outermost dispatch ends), one added during a dispatch is first called by the next one.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine::Ecs {

template <class TObserver>
class ObserverList {
public:
    void Add(TObserver* observer) {
        if (observer != nullptr) {
            observers.push_back(observer);
        }
    }

    // Removes one occurrence; false when the observer was not in the list.
    bool Remove(TObserver* observer) {
        auto it = std::find(observers.begin(), observers.end(), observer);
        if (observer == nullptr || it == observers.end()) {
            return false;
        }
        if (depth > 0) {
            *it = nullptr;
            blanks = true;
        } else {
            observers.erase(it);
        }
        return true;
    }

    bool Contains(const TObserver* observer) const {
        return observer != nullptr &&
               std::find(observers.begin(), observers.end(), observer) != observers.end();
    }

    // Whether any observer may be listed (slots blanked during a dispatch count until it ends);
    // false means a dispatch would call nobody.
    bool HasAny() const noexcept { return !observers.empty(); }

    bool IsEmpty() const {
        return std::all_of(observers.begin(), observers.end(),
                           [](const TObserver* o) { return o == nullptr; });
    }

    void Clear() {
        if (depth > 0) {
            std::fill(observers.begin(), observers.end(), nullptr);
            blanks = !observers.empty();
        } else {
            observers.clear();
        }
    }

    // Calls call(observer) for every observer present when the dispatch starts and still present
    // when its turn comes. Exceptions pass through; the list stays consistent.
    template <class TCall>
    void ForEach(TCall&& call) {
        if (observers.empty()) {
            return;
        }
        DispatchScope scope(*this);
        const std::size_t count = observers.size();
        for (std::size_t i = 0; i < count && i < observers.size(); ++i) {
            if (TObserver* observer = observers[i]) {
                call(*observer);
            }
        }
    }

private:
    struct DispatchScope {
        explicit DispatchScope(ObserverList& list) : owner(list) { ++owner.depth; }
        ~DispatchScope() {
            if (--owner.depth == 0 && owner.blanks) {
                std::erase(owner.observers, nullptr);
                owner.blanks = false;
            }
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        ObserverList& owner;
    };

    std::vector<TObserver*> observers;
    int depth = 0;
    bool blanks = false;
};

} // namespace Engine::Ecs
