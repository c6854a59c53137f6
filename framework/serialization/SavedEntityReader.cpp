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

// One component read before its entity is made: an instance of the context's own (from
// IContext::CreateComponent, while the index's pool had no spare) or one of its own on the heap.
struct ReadComponent {
    int index = -1;
    IComponent* made = nullptr;
    std::unique_ptr<IComponent> owned;
};

// Reads the entities of one context: the kinds of the list are worked out once per context index,
// and each kind's record is looked up once for the whole list.
class ListReader {
public:
    ListReader(Engine::Ecs::IContext& readContext, const ComponentTypeList& kinds)
        : context(readContext)
        , reader(readContext) {
        const auto& types = context.contextInfo().componentTypes;
        wanted.resize(types.size());
        for (std::size_t i = 0; i < types.size(); ++i) {
            wanted[i] = std::find(kinds.begin(), kinds.end(), types[i].type) != kinds.end();
        }
    }

    // Every component is read before the entity is made, so a value that cannot be read leaves
    // nothing behind in the context.
    Entity* ReadEntity(const ComponentMap& map, const Label& what) {
        Discard();
        std::size_t position = 0;
        for (const auto& [name, value] : map) {
            const int index = IndexOf(position++, name);
            if (index < 0 || !Wanted(index)) {
                continue;
            }
            if (std::any_of(components.begin(), components.end(),
                            [index](const ReadComponent& held) { return held.index == index; })) {
                continue;
            }
            try {
                ReadComponent read{index, nullptr, nullptr};
                if (context.GetComponentPool(index).IsEmpty()) {
                    read.made = reader.ReadNew(index, value);
                } else {
                    read.owned = reader.Read(index, value);
                }
                if (read.made != nullptr || read.owned != nullptr) {
                    components.push_back(std::move(read));
                }
            } catch (const std::exception& error) {
                Discard();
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
            for (ReadComponent& read : components) {
                if (read.made != nullptr) {
                    entity->AddComponent(read.index, read.made);
                } else {
                    entity->AddComponent(read.index, std::move(read.owned));
                }
            }
        } catch (const std::exception& error) {
            // Joining the context failed (a unique id already held): the entity goes again, and
            // the instances it never took go back to their pools.
            for (ReadComponent& read : components) {
                if (read.made != nullptr && entity->FindComponent(read.index) == read.made) {
                    read.made = nullptr; // the entity's, which its destruction gives back
                }
            }
            entity->Destroy();
            Discard();
            LeaveOut(what, error.what());
            return nullptr;
        }
        components.clear();
        return entity;
    }

private:
    // The context's index of the member named `name` at `position` of a map (-1 for a name it
    // lacks). The maps of a list name their members alike, so the name last seen at the position
    // is compared before the context's table is asked.
    int IndexOf(std::size_t position, const std::string& name) {
        if (position < seen.size() && seen[position].name == name) {
            return seen[position].index;
        }
        const int index = context.FindComponentIndex(name);
        if (position >= seen.size()) {
            seen.resize(position + 1);
        }
        seen[position] = {name, index};
        return index;
    }

    bool Wanted(int index) const {
        return static_cast<std::size_t>(index) < wanted.size() &&
               wanted[static_cast<std::size_t>(index)];
    }

    // The instances read and not taken by an entity go back to their pools.
    void Discard() {
        for (ReadComponent& read : components) {
            if (read.made != nullptr) {
                context.GetComponentPool(read.index).Push(read.made);
            }
        }
        components.clear();
    }

    Engine::Ecs::IContext& context;
    ComponentReader reader;
    struct Seen {
        std::string name;
        int index = -1;
    };

    std::vector<bool> wanted;
    std::vector<Seen> seen;                // by position in a map
    std::vector<ReadComponent> components; // reused from one entity to the next
};

} // namespace

Entity* SavedEntityReader::Read(Engine::Ecs::IContext& context, const ComponentMap& map,
                                const ComponentTypeList& kinds, std::string_view what) {
    return ListReader(context, kinds).ReadEntity(map, Label{what});
}

std::vector<Entity*> SavedEntityReader::ReadList(Engine::Ecs::IContext& context,
                                                 const ComponentMapList& list,
                                                 const ComponentTypeList& kinds,
                                                 std::string_view what) {
    std::vector<Entity*> entities;
    entities.reserve(list.size());
    ListReader reader(context, kinds);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Entity* entity = reader.ReadEntity(list[i], Label{what, i, true})) {
            entities.push_back(entity);
        }
    }
    return entities;
}

} // namespace Tolv::EntityUtilities
