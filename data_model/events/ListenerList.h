#pragma once
// The subscriber list of a listener-list component. Components are recycled through pools, so the
// list is held by shared pointer: subscribing and unsubscribing hand the same list object from one
// component instance to the next. Subscribers are borrowed; each unsubscribes before it goes.

#include <memory>
#include <vector>

namespace DataModel {

template <class TListener>
using ListenerList = std::shared_ptr<std::vector<TListener*>>;

} // namespace DataModel
