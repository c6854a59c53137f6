#include "framework/serialization/SavedEntityReader.h"

#include "engine/core/EngineLog.h"
#include "framework/serialization/EntitySerializationExtensions.h"

#include <algorithm>
#include <cstdint>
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
        stamps.assign(wanted.size(), 0);
    }

    // The context's component indices the list may hold.
    std::vector<int> WantedIndices() const {
        std::vector<int> indices;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i]) {
                indices.push_back(static_cast<int>(i));
            }
        }
        return indices;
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
        return Make(what);
    }

    // The same for the map at a cursor over a list's checked text, read straight from the text.
    // A map the quick read leaves (a value that does not fit, a kind named twice, whose last value
    // counts) is read again as its component map, which reads it or reports the fault.
    Entity* ReadEntity(Engine::JsonCursor& cursor, const ComponentMapList& list,
                       const Label& what) {
        Discard();
        const Engine::JsonCursor::Mark start = cursor.Here();
        if (!ReadMembers(cursor)) {
            Discard();
            cursor.Return(start);
            return ReadEntity(ComponentMapList::ReadMap(cursor, list.Source()), what);
        }
        return Make(what);
    }

private:
    // The wanted members of the map at the cursor, read into `components`; false where the map
    // is to be read as a component map.
    bool ReadMembers(Engine::JsonCursor& cursor) {
        if (cursor.Peek() == 'n') {
            return cursor.Skip(); // an empty map
        }
        ++entityStamp;
        bool done = false;
        if (!cursor.BeginObject(done)) {
            return false;
        }
        std::size_t position = 0;
        std::string_view name;
        while (!done) {
            // The maps of a list name their members alike: the name last seen at the position
            // is looked for first, as printed.
            int index = -1;
            if (position < seen.size() && !seen[position].printed.empty() &&
                cursor.PrintedKey(seen[position].printed)) {
                index = seen[position++].index;
            } else if (cursor.Key(name)) {
                index = IndexOf(position++, name);
            } else {
                return false;
            }
            if (index < 0 || !Wanted(index)) {
                if (!cursor.Skip()) {
                    return false;
                }
            } else {
                std::uint64_t& stamp = stamps[static_cast<std::size_t>(index)];
                if (stamp == entityStamp) {
                    return false; // named twice
                }
                stamp = entityStamp;
                if (cursor.Peek() == 'n') {
                    if (!cursor.Skip()) {
                        return false;
                    }
                } else {
                    ReadComponent read{index, nullptr, nullptr};
                    try {
                        if (!reader.ReadAt(index, cursor, read.made, read.owned)) {
                            return false;
                        }
                    } catch (const std::exception&) {
                        return false;
                    }
                    components.push_back(std::move(read));
                }
            }
            if (!cursor.NextMember(done)) {
                return false;
            }
        }
        return true;
    }

    // The entity of the components read, or null (with the error line) when it has none or
    // cannot join the context.
    Entity* Make(const Label& what) {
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

    // The context's index of the member named `name` at `position` of a map (-1 for a name it
    // lacks). The maps of a list name their members alike, so the name last seen at the position
    // is compared before the context's table is asked.
    int IndexOf(std::size_t position, std::string_view name) {
        if (position < seen.size() && seen[position].name == name) {
            return seen[position].index;
        }
        const int index = context.FindComponentIndex(name);
        if (position >= seen.size()) {
            seen.resize(position + 1);
        }
        seen[position] = {std::string(name), PrintedName(name), index};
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
        std::string printed; // "\"name\":", or empty when the name is not plain
        int index = -1;
    };

    // A member name as the writer prints it, quotes and colon included, when it needs no escape:
    // then text of exactly those bytes is that name. Empty for any other name.
    static std::string PrintedName(std::string_view name) {
        for (const char c : name) {
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
                return {};
            }
        }
        std::string printed;
        printed.reserve(name.size() + 3);
        printed.append(1, '"').append(name).append("\":");
        return printed;
    }

    std::vector<bool> wanted;
    std::vector<Seen> seen;                // by position in a map
    std::vector<ReadComponent> components; // reused from one entity to the next
    // By component index, the entity read straight from text that last named the kind.
    std::vector<std::uint64_t> stamps;
    std::uint64_t entityStamp = 0;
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
    // The context's tables that the entities would grow (the keys of the indices they join) take
    // room for the whole list at once.
    context.ReserveEntities(list.size(), reader.WantedIndices());
    if (!list.IsText()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (Entity* entity = reader.ReadEntity(list[i], Label{what, i, true})) {
                entities.push_back(entity);
            }
        }
        return entities;
    }
    // A list kept as its checked text is read in one pass over it, with no map per entity.
    list.ForEachElement([&](Engine::JsonCursor& cursor, std::size_t i) {
        if (Entity* entity = reader.ReadEntity(cursor, list, Label{what, i, true})) {
            entities.push_back(entity);
        }
    });
    return entities;
}

} // namespace Tolv::EntityUtilities
