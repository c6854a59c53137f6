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
                kinds.push_back(
                    {static_cast<int>(i), Engine::JsonPrintedKey(info.componentNames[i]), nullptr});
            }
        }
    }

    const ContextInfo& Info() const { return info; }

    // Prints the entity's map when it has a listed component; false (nothing printed) otherwise.
    bool Print(Engine::JsonWriter& writer, const Entity& entity) {
        found.resize(kinds.size());
        Gather(entity, found.data());
        return Print(writer, found.data());
    }

    // Prints the maps of a run of entities of this context. Their listed components are looked
    // up first for the whole run, in a loop that only loads, so that the memory of many
    // entities' component rows is fetched at once rather than one miss after another while
    // printing; the components themselves are fetched a few entities ahead of their printing.
    void PrintRun(Engine::JsonWriter& writer, std::span<const Entity* const> run) {
        const std::size_t count = kinds.size();
        found.resize(run.size() * count);
        constexpr std::size_t AHEAD = 8;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i + 2 * AHEAD < run.size()) {
                __builtin_prefetch(run[i + 2 * AHEAD]);
            }
            Gather(*run[i], found.data() + i * count);
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i + AHEAD < run.size()) {
                for (std::size_t k = 0; k < count; ++k) {
                    if (const IComponent* ahead = found[(i + AHEAD) * count + k]) {
                        __builtin_prefetch(ahead);
                    }
                }
            }
            Print(writer, found.data() + i * count);
        }
    }

private:
    struct Kind {
        int index;
        // The component's name as the member name of its map, printed once for the list.
        Engine::JsonPrintedKey name;
        const ComponentRecord* record;
    };

    void Gather(const Entity& entity, const IComponent** into) const {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            into[k] = entity.FindComponent(kinds[k].index);
        }
    }

    // One entity's map from its listed components (null where it has none), in kind order.
    bool Print(Engine::JsonWriter& writer, const IComponent* const* components) {
        bool open = false;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const IComponent* component = components[k];
            if (component == nullptr) {
                continue;
            }
            Kind& kind = kinds[k];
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

    const ContextInfo& info;
    std::vector<Kind> kinds;
    // The listed components of the entities being printed, `kinds.size()` to an entity.
    std::vector<const IComponent*> found;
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
    // The entities of one list may come from several contexts (a caller's own vector): they are
    // printed in runs of one context, of at most RUN entities, so that the looked-up components
    // of a run stay in the nearest caches.
    constexpr std::size_t RUN = 256;
    std::unique_ptr<PrintedKinds> kinds;
    const std::span<const Entity* const> all(entities.data(), entities.size());
    for (std::size_t start = 0; start < all.size();) {
        const ContextInfo& info = all[start]->contextInfo();
        if (!kinds || &kinds->Info() != &info) {
            kinds = std::make_unique<PrintedKinds>(info, types);
        }
        std::size_t end = start + 1;
        while (end < all.size() && end - start < RUN && &all[end]->contextInfo() == &info) {
            ++end;
        }
        kinds->PrintRun(writer, all.subspan(start, end - start));
        start = end;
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
