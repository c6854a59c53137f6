/*
 * Maps a component's C++ type to the address of its record. Add and the lookup by type share one
 * table under its mutex; the lookup by context index first turns the index into a type, and
 * Require turns a null answer into an exception. Since only addresses are stored, a record must
 * outlive its entry, as the function statics of ComponentRecord::Of do.
 */
#include "framework/serialization/ComponentRecords.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Tolv::EntityUtilities {

namespace {

// Registration may come from static initialisers of several libraries, so the table is made on
// first use and guarded.
struct Table {
    std::mutex mutex;
    std::unordered_map<std::type_index, const ComponentRecord*> records;
};

Table& Records() {
    static Table table;
    return table;
}

} // namespace

void ComponentRecords::Add(const ComponentRecord& record) {
    Table& table = Records();
    std::lock_guard lock(table.mutex);
    table.records.try_emplace(record.Type(), &record);
}

const ComponentRecord* ComponentRecords::Find(std::type_index type) {
    Table& table = Records();
    std::lock_guard lock(table.mutex);
    auto it = table.records.find(type);
    // The pointer stays good after the lock is released, as the record lives outside the map.
    return it != table.records.end() ? it->second : nullptr;
}

const ComponentRecord* ComponentRecords::Find(const Engine::Ecs::ContextInfo& info, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= info.componentTypes.size()) {
        return nullptr;
    }
    return Find(info.componentTypes[static_cast<std::size_t>(index)].type);
}

const ComponentRecord& ComponentRecords::Require(const Engine::Ecs::ContextInfo& info, int index) {
    const ComponentRecord* record = Find(info, index);
    if (record == nullptr) {
        // A negative index wraps to a huge value, so it misses the names and the message says, for
        // example, "of index -1".
        const auto i = static_cast<std::size_t>(index);
        const std::string name = i < info.componentNames.size()
                                     ? info.componentNames[i]
                                     : "of index " + std::to_string(index);
        throw std::logic_error("Component " + name + " of context " + info.name +
                               " has no record registered for the save format");
    }
    return *record;
}

} // namespace Tolv::EntityUtilities
