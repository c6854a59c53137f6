/*
 * Stores descriptions of component types and finds them by name or by C++ type. Add puts each
 * TypeInfo in types, which owns it, and points byName and byType at it; Create looks a name up and
 * runs its factory. The type_info lookup keeps a small per-thread memory in front of byType.
 */
#include "engine/scene/ComponentRegistry.h"

#include <array>

namespace Engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::TypeInfo& ComponentRegistry::Add(const std::string& typeName,
                                                    std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = typeName;
    info->type = type;
    // This address stays valid as types grows; a replaced entry also stays there, so earlier
    // pointers to it still hold.
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    byName[typeName] = raw;
    byType[type] = raw;
    ++generation;
    return *raw;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& typeName) const {
    auto it = byName.find(typeName);
    return it != byName.end() ? it->second : nullptr;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it != byType.end() ? it->second : nullptr;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::type_info& type) const {
    struct Known {
        const ComponentRegistry* registry = nullptr;
        std::size_t generation = 0;
        const std::type_info* type = nullptr;
        const TypeInfo* info = nullptr;
    };
    static thread_local std::array<Known, 16> known{};
    static thread_local std::size_t replace = 0;
    for (const Known& entry : known) {
        if (entry.type == &type && entry.registry == this && entry.generation == generation) {
            return entry.info;
        }
    }
    const TypeInfo* info = Find(std::type_index(type));
    // A null result is remembered too, until Add changes generation. Slots are overwritten in
    // turn: after 15 comes (15 + 1) % 16 = 0.
    known[replace] = Known{this, generation, &type, info};
    replace = (replace + 1) % known.size();
    return info;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    const TypeInfo* info = Find(typeName);
    // A type without a default constructor has no create function and also gives null.
    return info != nullptr && info->create ? info->create() : nullptr;
}

} // namespace Engine
