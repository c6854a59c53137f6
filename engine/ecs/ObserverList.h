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
            observers_.push_back(observer);
        }
    }

    // Removes one occurrence; false when the observer was not in the list.
    bool Remove(TObserver* observer) {
        auto it = std::find(observers_.begin(), observers_.end(), observer);
        if (observer == nullptr || it == observers_.end()) {
            return false;
        }
        if (depth_ > 0) {
            *it = nullptr;
            blanks_ = true;
        } else {
            observers_.erase(it);
        }
        return true;
    }

    bool Contains(const TObserver* observer) const {
        return observer != nullptr &&
               std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
    }

    bool IsEmpty() const {
        return std::all_of(observers_.begin(), observers_.end(),
                           [](const TObserver* o) { return o == nullptr; });
    }

    void Clear() {
        if (depth_ > 0) {
            std::fill(observers_.begin(), observers_.end(), nullptr);
            blanks_ = !observers_.empty();
        } else {
            observers_.clear();
        }
    }

    // Calls call(observer) for every observer present when the dispatch starts and still present
    // when its turn comes. Exceptions pass through; the list stays consistent.
    template <class TCall>
    void ForEach(TCall&& call) {
        if (observers_.empty()) {
            return;
        }
        DispatchScope scope(*this);
        const std::size_t count = observers_.size();
        for (std::size_t i = 0; i < count && i < observers_.size(); ++i) {
            if (TObserver* observer = observers_[i]) {
                call(*observer);
            }
        }
    }

private:
    struct DispatchScope {
        explicit DispatchScope(ObserverList& list) : list_(list) { ++list_.depth_; }
        ~DispatchScope() {
            if (--list_.depth_ == 0 && list_.blanks_) {
                std::erase(list_.observers_, nullptr);
                list_.blanks_ = false;
            }
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        ObserverList& list_;
    };

    std::vector<TObserver*> observers_;
    int depth_ = 0;
    bool blanks_ = false;
};

} // namespace Engine::Ecs
