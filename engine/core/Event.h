#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Subscription.h"

#include <algorithm>
#include <memory>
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
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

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
            if ((*it)->alive->load() && (*it)->handler == handler) {
                entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    bool Contains(const Handler& handler) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const EntryPtr& e) { return e->alive->load() && e->handler == handler; });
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
        // The reusable buffer serves the outermost dispatch; nested ones take their own copy.
        std::vector<EntryPtr> local;
        std::vector<EntryPtr>& copy = dispatchDepth == 0 ? buffer : local;
        copy.assign(entries.begin(), entries.end());
        ++dispatchDepth;
        struct DepthGuard {
            const Event* self;
            std::vector<EntryPtr>* used;
            ~DepthGuard() {
                --self->dispatchDepth;
                used->clear();
            }
        } guard{this, &copy};
        for (const EntryPtr& entry : copy) {
            if (entry->alive->load() && entry->handler.IsAlive()) {
                entry->handler(args...);
            }
        }
        const_cast<Event*>(this)->Purge();
    }

    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const EntryPtr& e) {
            return e->alive->load() && e->handler.IsAlive();
        }));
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
        std::erase_if(entries, [](const EntryPtr& e) { return !e->alive->load() || !e->handler.IsAlive(); });
    }

    std::vector<EntryPtr> entries;
    mutable std::vector<EntryPtr> buffer;
    mutable int dispatchDepth = 0;
};

} // namespace Engine
