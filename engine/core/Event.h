#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Subscription.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// A multicast event of the main thread.
/// - Add appends (a handler may stand in the list more than once), AddUnique ignores a handler
///   that is already there, Remove takes out the last subscription equal to the handler.
/// - Invoke calls the handlers from a copy of the list: a handler added during a dispatch is
///   first called by the next one, a handler removed during a dispatch is still called by this
///   one when it comes later in the copy.
/// - A handler whose Subscription ended, or whose tracked target was destroyed, is never called
///   again, even by a dispatch under way.
/// - Exceptions of handlers are not caught: they end the dispatch and reach the caller.
/// - A handler may destroy the event (with the object that holds it): the dispatch under way
///   goes on over its copy and touches the event no more.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (destroyedDuringDispatch != nullptr) {
            *destroyedDuringDispatch = true;
        }
    }

    void Add(Handler handler) { Append(std::move(handler), nullptr); }

    /// Adds the handler unless an equal one is already registered; returns whether it was added.
    bool AddUnique(Handler handler) {
        if (Contains(handler)) {
            return false;
        }
        Append(std::move(handler), nullptr);
        return true;
    }

    /// Removes the last subscription equal to the handler; returns whether one was found.
    bool Remove(const Handler& handler) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (IsLive(**it) && (*it)->handler == handler) {
                entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    bool Contains(const Handler& handler) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const EntryPtr& e) { return IsLive(*e) && e->handler == handler; });
    }

    /// Adds the handler and returns the scoped subscription that ends it.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto flag = Subscription::MakeFlag();
        Append(std::move(handler), flag);
        return Subscription(std::move(flag));
    }

    void Invoke(Args... args) const {
        if (entries.empty()) {
            return;
        }
        // The copy takes over the reusable buffer's storage (a nested dispatch finds it empty
        // and makes its own). It is a local, so a handler may even destroy the event: the
        // dispatch then finishes over the copy and touches the event no more.
        std::vector<EntryPtr> copy = std::move(buffer);
        buffer.clear();
        copy.assign(entries.begin(), entries.end());
        bool destroyed = false;
        struct DispatchGuard {
            const Event* self;
            std::vector<EntryPtr>& copy;
            bool& destroyed;
            bool* outer;
            ~DispatchGuard() {
                if (destroyed) {
                    if (outer != nullptr) {
                        *outer = true;
                    }
                    return;
                }
                self->destroyedDuringDispatch = outer;
                copy.clear();
                if (copy.capacity() > self->buffer.capacity()) {
                    self->buffer = std::move(copy);
                }
            }
        } guard{this, copy, destroyed, std::exchange(destroyedDuringDispatch, &destroyed)};
        for (const EntryPtr& entry : copy) {
            if (IsLive(*entry)) {
                entry->handler(args...);
            }
        }
        if (!destroyed) {
            const_cast<Event*>(this)->Purge();
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(
            entries.begin(), entries.end(), [](const EntryPtr& e) { return IsLive(*e); }));
    }
    bool HasSubscribers() const { return Count() > 0; }
    void Clear() { entries.clear(); }

private:
    struct Entry {
        Handler handler;
        Subscription::Flag alive;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    void Append(Handler handler, Subscription::Flag flag) {
        Purge();
        if (!flag) {
            flag = Subscription::MakeFlag();
        }
        entries.push_back(std::make_shared<Entry>(Entry{std::move(handler), std::move(flag)}));
    }

    void Purge() {
        std::erase_if(entries, [](const EntryPtr& e) { return !IsLive(*e); });
    }

    // A subscription that was ended, or whose tracked target is gone, counts for nothing: it is
    // not called, not found again (a new object at the same address is a new handler) and not
    // removed in place of a live one.
    static bool IsLive(const Entry& entry) {
        return entry.alive->load() && entry.handler.IsAlive();
    }

    std::vector<EntryPtr> entries;
    mutable std::vector<EntryPtr> buffer;
    // Set by the innermost dispatch under way, so that the destructor can tell it.
    mutable bool* destroyedDuringDispatch = nullptr;
};

} // namespace Engine
