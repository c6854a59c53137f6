#include "framework/serialization/SavedEntityReader.h"

#include "engine/core/EngineLog.h"
#include "framework/serialization/EntitySerializationExtensions.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Tolv::EntityUtilities {

namespace {

using Engine::Ecs::Entity;
using Engine::Ecs::IComponent;

bool Wanted(const Engine::Ecs::IContext& context, const ComponentTypeList& kinds, int index) {
    const auto& types = context.contextInfo().componentTypes;
    if (static_cast<std::size_t>(index) >= types.size()) {
        return false;
    }
    return std::find(kinds.begin(), kinds.end(), types[static_cast<std::size_t>(index)].type) !=
           kinds.end();
}

// The name of a saved entity in an error line: the list's name and, for an entity of a list, its
// position ("board_data units[3]"), put together only when a line is written.
struct Label {
    std::string_view what;
    std::size_t position = 0;
    bool inList = false;

    std::string Text() const {
        std::string text(what);
        if (inList) {
            text += "[" + std::to_string(position) + "]";
        }
        return text;
    }
};

void LeaveOut(const Label& label, const std::string& why) {
    Engine::EngineLog::LogError("The saved " + label.Text() + " cannot be restored (" + why +
                                ") and is left out; the rest of the save is restored");
}

// Every component is read before the entity is made, so a value that cannot be read leaves
// nothing behind in the context. `components` is the caller's list, reused from one entity to
// the next.
Entity* ReadEntity(Engine::Ecs::IContext& context, const ComponentMap& map,
                   const ComponentTypeList& kinds, const Label& what,
                   std::vector<std::pair<int, std::unique_ptr<IComponent>>>& components) {
    components.clear();
    for (const auto& [name, value] : map) {
        const int index = context.FindComponentIndex(name);
        if (index < 0 || !Wanted(context, kinds, index)) {
            continue;
        }
        if (std::any_of(components.begin(), components.end(),
                        [index](const auto& held) { return held.first == index; })) {
            continue;
        }
        try {
            if (auto component =
                    EntitySerializationExtensions::ReadComponent(context, index, value)) {
                components.emplace_back(index, std::move(component));
            }
        } catch (const std::exception& error) {
            LeaveOut(what, error.what());
            return nullptr;
        }
    }
    if (components.empty()) {
        LeaveOut(what, "it holds none of its components");
        return nullptr;
    }
    Entity* entity = context.CreateBaseEntity();
    try {
        for (auto& [index, component] : components) {
            entity->AddComponent(index, std::move(component));
        }
    } catch (const std::exception& error) {
        // Joining the context failed (a unique id already held): the entity goes again.
        entity->Destroy();
        LeaveOut(what, error.what());
        return nullptr;
    }
    return entity;
}

} // namespace

Entity* SavedEntityReader::Read(Engine::Ecs::IContext& context, const ComponentMap& map,
                                const ComponentTypeList& kinds, std::string_view what) {
    std::vector<std::pair<int, std::unique_ptr<IComponent>>> components;
    return ReadEntity(context, map, kinds, Label{what}, components);
}

std::vector<Entity*> SavedEntityReader::ReadList(Engine::Ecs::IContext& context,
                                                 const ComponentMapList& list,
                                                 const ComponentTypeList& kinds,
                                                 std::string_view what) {
    std::vector<Entity*> entities;
    entities.reserve(list.size());
    std::vector<std::pair<int, std::unique_ptr<IComponent>>> components;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Entity* entity =
                ReadEntity(context, list[i], kinds, Label{what, i, true}, components)) {
            entities.push_back(entity);
        }
    }
    return entities;
}

} // namespace Tolv::EntityUtilities
