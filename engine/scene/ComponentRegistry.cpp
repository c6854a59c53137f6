#include "engine/scene/ComponentRegistry.h"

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
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    byName[typeName] = raw;
    byType[type] = raw;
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

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    const TypeInfo* info = Find(typeName);
    return info != nullptr && info->create ? info->create() : nullptr;
}

} // namespace Engine
