#pragma once
// The subscriber list of a listener-list component. Components are recycled through pools, so the
// list is held by shared pointer: subscribing and unsubscribing hand the same list object from one
// component instance to the next. Subscribers are borrowed; each unsubscribes before it goes.
//
// A board's views subscribe to several lists each, so a hundred thousand units hold most of a
// million lists: the list object and its entries come from the scene's per-size free lists
// (ObjectMemory) instead of two blocks of the general heap each.

#include <memory>
#include <vector>

#include "engine/scene/ObjectMemory.h"

namespace DataModel {

template <class TListener>
using ListenerVector = std::vector<TListener*, Engine::ObjectMemory::Allocator<TListener*>>;

template <class TListener>
using ListenerList = std::shared_ptr<ListenerVector<TListener>>;

// A new empty list.
template <class TListener>
ListenerList<TListener> MakeListenerList() {
    return std::allocate_shared<ListenerVector<TListener>>(
        Engine::ObjectMemory::Allocator<ListenerVector<TListener>>{});
}

} // namespace DataModel
