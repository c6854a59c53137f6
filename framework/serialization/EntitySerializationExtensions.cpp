#include "framework/serialization/EntitySerializationExtensions.h"

#include "engine/records/JsonReadError.h"
#include "framework/serialization/ComponentRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Tolv::EntityUtilities {

using Engine::Ecs::ContextInfo;
using Engine::Ecs::Entity;
using Engine::Ecs::IComponent;

namespace {

const ComponentRecord& RecordAt(const ContextInfo& info, int index) {
    const ComponentRecord* record = ComponentRecords::Find(info, index);
    if (record == nullptr) {
        const auto i = static_cast<std::size_t>(index);
        const std::string name = i < info.componentNames.size()
                                     ? info.componentNames[i]
                                     : "of index " + std::to_string(index);
        throw std::logic_error("Component " + name + " of context " + info.name +
                               " has no record registered for the save format");
    }
    return *record;
}

bool Listed(const ComponentTypeList& componentTypes, const ContextInfo& info, int index) {
    if (componentTypes.empty()) {
        return true;
    }
    if (static_cast<std::size_t>(index) >= info.componentTypes.size()) {
        return false;
    }
    auto type = info.componentTypes[static_cast<std::size_t>(index)].type;
    return std::find(componentTypes.begin(), componentTypes.end(), type) != componentTypes.end();
}

// Name lookups per context name, built on first use and kept. Another context of the same name
// may list other components (tests make several, one often where another was before), so every
// answer is checked against the asking context's names and the table is rebuilt when it is stale.
// A hit costs one string compare; only a name the table lacks costs a walk of the names.
int IndexOf(const ContextInfo& info, std::string_view id) {
    static std::unordered_map<std::string, std::unordered_map<std::string, int>> componentIndexMap;
    auto& indices = componentIndexMap[info.name];
    auto it = indices.find(std::string(id));
    if (it != indices.end() && static_cast<std::size_t>(it->second) < info.componentNames.size() &&
        info.componentNames[static_cast<std::size_t>(it->second)] == id) {
        return it->second;
    }
    if (it == indices.end() && std::find(info.componentNames.begin(), info.componentNames.end(),
                                         id) == info.componentNames.end()) {
        return -1;
    }
    indices.clear();
    for (std::size_t i = 0; i < info.componentNames.size(); ++i) {
        indices.try_emplace(info.componentNames[i], static_cast<int>(i));
    }
    it = indices.find(std::string(id));
    return it != indices.end() ? it->second : -1;
}

} // namespace

ComponentMap
EntitySerializationExtensions::ToComponentMap(const Entity& entity,
                                              const ComponentTypeList& componentTypes) {
    const ContextInfo& info = entity.contextInfo();
    ComponentMap map;
    for (int index : entity.GetComponentIndices()) {
        if (!Listed(componentTypes, info, index)) {
            continue;
        }
        const ComponentRecord& record = RecordAt(info, index);
        map.insert_or_assign(info.componentNames[static_cast<std::size_t>(index)],
                             record.WriteJson(*entity.FindComponent(index)));
    }
    return map;
}

ComponentMapList
EntitySerializationExtensions::ToComponentMapList(std::span<Entity* const> entities,
                                                  const ComponentTypeList& componentTypes) {
    std::vector<Entity*> ordered(entities.begin(), entities.end());
    std::sort(ordered.begin(), ordered.end(), [](const Entity* a, const Entity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    ComponentMapList list;
    list.reserve(ordered.size());
    for (const Entity* entity : ordered) {
        ComponentMap map = ToComponentMap(*entity, componentTypes);
        if (!map.empty()) {
            list.push_back(std::move(map));
        }
    }
    return list;
}

int EntitySerializationExtensions::GetComponentIndex(const Engine::Ecs::IContext& context,
                                                     std::string_view id) {
    return IndexOf(context.contextInfo(), id);
}

std::unique_ptr<IComponent>
EntitySerializationExtensions::DeserializeComponent(const Engine::Ecs::IContext& context, int index,
                                                    const Engine::Json& data) {
    if (data.is_null()) {
        return nullptr;
    }
    const ContextInfo& info = context.contextInfo();
    const ComponentRecord& record = RecordAt(info, index);
    const auto& type = info.componentTypes[static_cast<std::size_t>(index)];
    if (type.create == nullptr) {
        throw std::logic_error("Component " + info.componentNames[static_cast<std::size_t>(index)] +
                               " of context " + info.name +
                               " cannot be made: its type has no factory");
    }
    std::unique_ptr<IComponent> component = type.create();
    try {
        record.ReadJson(data, *component);
    } catch (const Engine::JsonReadError& error) {
        throw error.Within(info.componentNames[static_cast<std::size_t>(index)]);
    }
    return component;
}

Entity* EntitySerializationExtensions::DeserializeEntity(Engine::Ecs::IContext& context,
                                                         const ComponentMap& dict) {
    Entity* entity = context.CreateBaseEntity();
    for (const auto& [name, value] : dict) {
        int index = GetComponentIndex(context, name);
        if (index < 0) {
            continue;
        }
        if (auto component = DeserializeComponent(context, index, value)) {
            entity->AddComponent(index, std::move(component));
        }
    }
    return entity;
}

} // namespace Tolv::EntityUtilities
