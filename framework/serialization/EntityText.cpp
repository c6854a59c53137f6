#include "framework/serialization/EntityText.h"

#include "framework/serialization/ComponentRecords.h"
#include "framework/serialization/EntitySerializationExtensions.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace Tolv::EntityUtilities {

using Engine::Ecs::ContextInfo;
using Engine::Ecs::Entity;
using Engine::Ecs::IComponent;

namespace {

// What a list prints of one context's component kinds, worked out once for the whole list: the
// listed indices with their member names, and the record of each (looked up the first time an
// entity has that component, so an unregistered kind no entity holds is no error).
class PrintedKinds {
public:
    PrintedKinds(const ContextInfo& contextInfo, const ComponentTypeList* componentTypes)
        : info(contextInfo) {
        for (std::size_t i = 0; i < info.componentTypes.size(); ++i) {
            if (componentTypes == nullptr || componentTypes->empty() ||
                std::find(componentTypes->begin(), componentTypes->end(),
                          info.componentTypes[i].type) != componentTypes->end()) {
                kinds.push_back({static_cast<int>(i), info.componentNames[i], nullptr});
            }
        }
    }

    const ContextInfo& Info() const { return info; }

    // Prints the entity's map when it has a listed component; false (nothing printed) otherwise.
    bool Print(Engine::JsonWriter& writer, const Entity& entity) {
        bool open = false;
        for (Kind& kind : kinds) {
            const IComponent* component = entity.FindComponent(kind.index);
            if (component == nullptr) {
                continue;
            }
            if (kind.record == nullptr) {
                kind.record = &ComponentRecords::Require(info, kind.index);
            }
            if (!open) {
                writer.BeginObject();
                open = true;
            }
            writer.Key(kind.name);
            kind.record->WriteText(writer, *component);
        }
        if (open) {
            writer.EndObject();
        }
        return open;
    }

private:
    struct Kind {
        int index;
        std::string_view name;
        const ComponentRecord* record;
    };

    const ContextInfo& info;
    std::vector<Kind> kinds;
};

} // namespace

EntityListText::EntityListText(std::vector<Entity*> listed, const ComponentTypeList& componentTypes)
    : entities(std::move(listed))
    , types(&componentTypes) {
    const auto byCreation = [](const Entity* a, const Entity* b) {
        return a->creationIndex() < b->creationIndex();
    };
    // A group usually holds its entities in the order they were made.
    if (!std::is_sorted(entities.begin(), entities.end(), byCreation)) {
        std::sort(entities.begin(), entities.end(), byCreation);
    }
}

void EntityListText::WriteText(Engine::JsonWriter& writer) const {
    writer.BeginArray();
    // The entities of one list may come from several contexts (a caller's own vector).
    std::unique_ptr<PrintedKinds> kinds;
    for (const Entity* entity : entities) {
        if (!kinds || &kinds->Info() != &entity->contextInfo()) {
            kinds = std::make_unique<PrintedKinds>(entity->contextInfo(), types);
        }
        kinds->Print(writer, *entity);
    }
    writer.EndArray();
}

ComponentMapList EntityListText::ToMaps() const {
    return EntitySerializationExtensions::ToComponentMapList(
        std::span<Entity* const>(entities), types != nullptr ? *types : ComponentTypeList{});
}

void EntityMapText::WriteText(Engine::JsonWriter& writer) const {
    if (entity == nullptr || !PrintedKinds(entity->contextInfo(), types).Print(writer, *entity)) {
        writer.BeginObject();
        writer.EndObject();
    }
}

ComponentMap EntityMapText::ToMap() const {
    if (entity == nullptr) {
        return {};
    }
    return EntitySerializationExtensions::ToComponentMap(
        *entity, types != nullptr ? *types : ComponentTypeList{});
}

} // namespace Tolv::EntityUtilities

void Engine::JsonCodec<Tolv::EntityUtilities::EntityListText>::Read(
    const Json&, Tolv::EntityUtilities::EntityListText&) {
    throw std::logic_error("An entity list is printed only; it is read back as component maps");
}

void Engine::JsonCodec<Tolv::EntityUtilities::EntityMapText>::Read(
    const Json&, Tolv::EntityUtilities::EntityMapText&) {
    throw std::logic_error("An entity's map is printed only; it is read back as a component map");
}
