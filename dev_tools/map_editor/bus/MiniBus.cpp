/*
 * Delivers messages synchronously through one process-wide table from message name to handler
 * list, so a publish returns only after its handlers have run.
 */
#include "dev_tools/map_editor/bus/MiniBus.h"

#include <algorithm>

namespace Tolv::MapEditor {

std::unordered_map<std::string, std::vector<MiniBus::Handler>>& MiniBus::Events() {
    static std::unordered_map<std::string, std::vector<Handler>> events;
    return events;
}

void MiniBus::SubscribeToEvent(const std::string& name, Handler handler) {
    Events()[name].push_back(std::move(handler));
}

void MiniBus::UnsubscribeFromEvent(const std::string& name, const Handler& handler) {
    const auto list = Events().find(name);
    if (list == Events().end()) {
        return;
    }
    const auto it = std::find(list->second.begin(), list->second.end(), handler);
    if (it != list->second.end()) {
        list->second.erase(it);
    }
}

void MiniBus::PublishGameEvent(const std::string& name, const Payload& payload) {
    // Looking up with find, not operator[], keeps a publish to an unknown name from adding an
    // empty list.
    const auto list = Events().find(name);
    if (list == Events().end()) {
        return;
    }
    // A handler may subscribe, unsubscribe or publish in turn; without the copy, that could
    // reallocate the vector or shift its elements under this loop.
    const std::vector<Handler> handlers = list->second;
    for (const Handler& handler : handlers) {
        handler(payload);
    }
}

std::size_t MiniBus::HandlerCount(const std::string& name) {
    const auto list = Events().find(name);
    return list == Events().end() ? 0 : list->second.size();
}

void MiniBus::Clear() {
    Events().clear();
}

} // namespace Tolv::MapEditor
