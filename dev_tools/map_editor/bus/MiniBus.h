#pragma once
// The map editor's message bus: menus, controllers and views talk by message name. Each name keeps
// an ordered list of handlers; a publish calls a copy of the list, so a handler added or removed
// while a message is being published takes effect from the next publish. Main thread only.

#include <any>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"

namespace Tolv::MapEditor {

class MiniBus {
public:
    /// A message's values by key (see EventConstants for the keys of each message).
    using Payload = std::map<std::string, std::any>;
    using Handler = Engine::Delegate<void(const Payload&)>;

    MiniBus() = delete;

    /// Appends the handler to the name's list; the same handler may be added twice.
    static void SubscribeToEvent(const std::string& name, Handler handler);
    /// Removes the first equal handler; an unknown name or handler changes nothing.
    static void UnsubscribeFromEvent(const std::string& name, const Handler& handler);
    /// Calls every handler of a copy of the name's list, in order, with the same payload.
    static void PublishGameEvent(const std::string& name, const Payload& payload = {});

    /// Handlers listed under a name.
    static std::size_t HandlerCount(const std::string& name);
    /// Forgets every handler (tests and the editor's teardown).
    static void Clear();

    /// The value under `key` when it is there and of type T, else null.
    template <class T>
    static const T* Get(const Payload& payload, const std::string& key) {
        const auto it = payload.find(key);
        return it == payload.end() ? nullptr : std::any_cast<T>(&it->second);
    }

private:
    static std::unordered_map<std::string, std::vector<Handler>>& Events();
};

} // namespace Tolv::MapEditor
