#pragma once
// The subscriber list of a listener-list component. Components are recycled through pools, so the
// list is shared: subscribing and unsubscribing hand the same list object from one component
// instance to the next. Subscribers are borrowed; each unsubscribes before it goes.
//
// A board's views subscribe to several lists each, so a hundred thousand units hold most of a
// million lists, nearly all with one subscriber. A list is one block of 24 bytes from the scene's
// per-size free lists (ObjectMemory): its count of holders and the list, whose first subscriber
// stands inside it; only a second one moves the entries to a block of their own. The holders are
// counted without atomic steps: entities and their listeners belong to the main thread.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>

#include "engine/scene/CountedRef.h"
#include "engine/scene/ObjectMemory.h"

namespace DataModel {

/// Subscribers in the order they came, the first held inline.
template <class TListener>
class ListenerVector {
public:
    using value_type = TListener*;
    using iterator = TListener**;
    using const_iterator = TListener* const*;

    ListenerVector() = default;
    ListenerVector(std::initializer_list<TListener*> items) {
        for (TListener* item : items) {
            push_back(item);
        }
    }
    ListenerVector(const ListenerVector& other) {
        for (TListener* item : other) {
            push_back(item);
        }
    }
    ListenerVector& operator=(const ListenerVector&) = delete;
    ~ListenerVector() {
        if (capacity > 1) {
            Engine::ObjectMemory::Release(many, capacity * sizeof(TListener*), alignof(TListener*));
        }
    }

    iterator begin() { return capacity > 1 ? many : &one; }
    iterator end() { return begin() + count; }
    const_iterator begin() const { return capacity > 1 ? many : &one; }
    const_iterator end() const { return begin() + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

    void push_back(TListener* listener) {
        if (count == capacity) {
            Grow();
        }
        begin()[count] = listener;
        ++count;
    }
    /// Removes the entry at `at`, the later ones moving up; returns where the next one now is.
    iterator erase(const_iterator at) {
        const auto index = static_cast<std::size_t>(at - begin());
        iterator first = begin();
        std::move(first + index + 1, first + count, first + index);
        --count;
        return first + index;
    }

    friend bool operator==(const ListenerVector& a, const ListenerVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void Grow() {
        const std::uint32_t grown = capacity * 2;
        auto* entries = static_cast<TListener**>(
            Engine::ObjectMemory::Allocate(grown * sizeof(TListener*), alignof(TListener*)));
        std::copy(begin(), end(), entries);
        if (capacity > 1) {
            Engine::ObjectMemory::Release(many, capacity * sizeof(TListener*), alignof(TListener*));
        }
        many = entries;
        capacity = grown;
    }

    union {
        TListener* one = nullptr; // while the capacity is one
        TListener** many;
    };
    std::uint32_t count = 0;
    std::uint32_t capacity = 1;
};

/// A holder of a shared subscriber list (null or counted), used as a pointer to the list.
template <class TListener>
using ListenerList = Engine::CountedRef<ListenerVector<TListener>>;

// A new empty list.
template <class TListener>
ListenerList<TListener> MakeListenerList() {
    return ListenerList<TListener>::Make();
}

} // namespace DataModel
