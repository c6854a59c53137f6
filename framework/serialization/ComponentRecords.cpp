#include "framework/serialization/ComponentRecords.h"

#include <mutex>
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
    return it != table.records.end() ? it->second : nullptr;
}

const ComponentRecord* ComponentRecords::Find(const Engine::Ecs::ContextInfo& info, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= info.componentTypes.size()) {
        return nullptr;
    }
    return Find(info.componentTypes[static_cast<std::size_t>(index)].type);
}

} // namespace Tolv::EntityUtilities
