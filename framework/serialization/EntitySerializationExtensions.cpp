#include "framework/serialization/EntitySerializationExtensions.h"

#include "engine/records/JsonReadError.h"
#include "framework/serialization/ComponentRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
                             ComponentValue(record.Clone(*entity.FindComponent(index)), record));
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
    return context.FindComponentIndex(id);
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

std::unique_ptr<IComponent>
EntitySerializationExtensions::ReadComponent(const Engine::Ecs::IContext& context, int index,
                                             const ComponentValue& value) {
    const IComponent* copied = value.Component();
    if (copied == nullptr) {
        return DeserializeComponent(context, index, value.JsonValue());
    }
    // A map written from an entity: a copy of the same record type is copied again, field by
    // field; another type (a context whose kind of that name differs) reads the copy's JSON form.
    const ComponentRecord& record = RecordAt(context.contextInfo(), index);
    if (&record == value.Record()) {
        return record.Clone(*copied);
    }
    return DeserializeComponent(context, index, value.ToJson());
}

Entity* EntitySerializationExtensions::DeserializeEntity(Engine::Ecs::IContext& context,
                                                         const ComponentMap& dict) {
    Entity* entity = context.CreateBaseEntity();
    for (const auto& [name, value] : dict) {
        int index = GetComponentIndex(context, name);
        if (index < 0) {
            continue;
        }
        if (auto component = ReadComponent(context, index, value)) {
            entity->AddComponent(index, std::move(component));
        }
    }
    return entity;
}

} // namespace Tolv::EntityUtilities
