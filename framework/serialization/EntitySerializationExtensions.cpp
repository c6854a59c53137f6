#include "framework/serialization/EntitySerializationExtensions.h"

#include "engine/records/JsonReadError.h"
#include "framework/serialization/ComponentRecords.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tolv::EntityUtilities {

using Engine::Ecs::ContextInfo;
using Engine::Ecs::Entity;
using Engine::Ecs::IComponent;

namespace {

const ComponentRecord& RecordAt(const ContextInfo& info, int index) {
    return ComponentRecords::Require(info, index);
}

// What a list of maps writes of one context's component kinds, worked out once for the whole
// list: which indices are listed, and the record of each (looked up the first time an entity
// has that component, so an unregistered kind no entity holds is no error).
class WriteKinds {
public:
    WriteKinds(const ContextInfo& contextInfo, const ComponentTypeList& componentTypes)
        : info(contextInfo)
        , records(contextInfo.componentTypes.size(), nullptr) {
        for (std::size_t i = 0; i < info.componentTypes.size(); ++i) {
            if (componentTypes.empty() ||
                std::find(componentTypes.begin(), componentTypes.end(),
                          info.componentTypes[i].type) != componentTypes.end()) {
                listed.push_back(static_cast<int>(i));
            }
        }
    }

    const ContextInfo& Info() const { return info; }

    // The entity's listed components, in ascending index, as shallow copies.
    ComponentMap MapOf(const Entity& entity) {
        ComponentMap map;
        for (int index : listed) {
            const IComponent* component = entity.FindComponent(index);
            if (component == nullptr) {
                continue;
            }
            if (map.empty()) {
                map.reserve(static_cast<std::size_t>(entity.ComponentCount()));
            }
            const ComponentRecord& record = RecordOf(index);
            map.insert_or_assign(info.componentNames[static_cast<std::size_t>(index)],
                                 ComponentValue(record.Clone(*component), record));
        }
        return map;
    }

private:
    const ComponentRecord& RecordOf(int index) {
        const ComponentRecord*& record = records[static_cast<std::size_t>(index)];
        if (record == nullptr) {
            record = &RecordAt(info, index);
        }
        return *record;
    }

    const ContextInfo& info;
    std::vector<int> listed;
    std::vector<const ComponentRecord*> records;
};

} // namespace

ComponentMap
EntitySerializationExtensions::ToComponentMap(const Entity& entity,
                                              const ComponentTypeList& componentTypes) {
    return WriteKinds(entity.contextInfo(), componentTypes).MapOf(entity);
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
    // The entities of one list may come from several contexts (a caller's own vector).
    std::unique_ptr<WriteKinds> kinds;
    for (const Entity* entity : ordered) {
        if (!kinds || &kinds->Info() != &entity->contextInfo()) {
            kinds = std::make_unique<WriteKinds>(entity->contextInfo(), componentTypes);
        }
        ComponentMap map = kinds->MapOf(*entity);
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

namespace {

// The records of one context's component kinds, each looked up once for a whole list of maps.
// The table of every kind is made when a second kind is asked for, so reading one component
// costs one look-up and no allocation.
class RecordCache {
public:
    explicit RecordCache(const ContextInfo& contextInfo) : info(contextInfo) {}

    const ContextInfo& Info() const { return info; }

    const ComponentRecord& At(int index) {
        if (first != nullptr && index == firstIndex) {
            return *first;
        }
        if (first == nullptr) {
            first = &RecordAt(info, index);
            firstIndex = index;
            return *first;
        }
        const auto i = static_cast<std::size_t>(index);
        if (i >= info.componentTypes.size()) {
            return RecordAt(info, index);
        }
        if (records.empty()) {
            records.assign(info.componentTypes.size(), nullptr);
        }
        if (records[i] == nullptr) {
            records[i] = &RecordAt(info, index);
        }
        return *records[i];
    }

private:
    const ContextInfo& info;
    const ComponentRecord* first = nullptr;
    int firstIndex = -1;
    std::vector<const ComponentRecord*> records;
};

// The component kind at `index` can be made: its type has a factory.
void RequireFactory(const ContextInfo& info, int index) {
    if (info.componentTypes[static_cast<std::size_t>(index)].create == nullptr) {
        throw std::logic_error("Component " + info.componentNames[static_cast<std::size_t>(index)] +
                               " of context " + info.name +
                               " cannot be made: its type has no factory");
    }
}

std::unique_ptr<IComponent> Deserialize(RecordCache& records, int index, const Engine::Json& data) {
    if (data.is_null()) {
        return nullptr;
    }
    const ContextInfo& info = records.Info();
    const ComponentRecord& record = records.At(index);
    RequireFactory(info, index);
    std::unique_ptr<IComponent> component =
        info.componentTypes[static_cast<std::size_t>(index)].create();
    try {
        record.ReadJson(data, *component);
    } catch (const Engine::JsonReadError& error) {
        throw error.Within(info.componentNames[static_cast<std::size_t>(index)]);
    }
    return component;
}

// Reads a value kept as text straight into a component of the record's type. Text the cursor
// declines, or that holds a value which does not fit, is read again through its document over
// the record's defaults, so that the component and any error are those of a document's read.
void ReadKeptText(RecordCache& records, int index, const ComponentValue& value,
                  IComponent& component) {
    const ComponentRecord& record = records.At(index);
    if (record.ReadText(value.Text(), component)) {
        return;
    }
    record.CopyFields(*record.Create(), component);
    try {
        record.ReadJson(value.JsonValue(), component);
    } catch (const Engine::JsonReadError& error) {
        const ContextInfo& info = records.Info();
        throw error.Within(info.componentNames[static_cast<std::size_t>(index)]);
    }
}

std::unique_ptr<IComponent> Read(RecordCache& records, int index, const ComponentValue& value) {
    const IComponent* copied = value.Component();
    if (copied == nullptr && !value.Text().empty()) {
        const ContextInfo& info = records.Info();
        records.At(index); // the record must be registered, as for a document
        RequireFactory(info, index);
        std::unique_ptr<IComponent> component =
            info.componentTypes[static_cast<std::size_t>(index)].create();
        ReadKeptText(records, index, value, *component);
        return component;
    }
    if (copied == nullptr) {
        return Deserialize(records, index, value.JsonValue());
    }
    // A map written from an entity: a copy of the same record type is copied again, field by
    // field; another type (a context whose kind of that name differs) reads the copy's JSON form.
    const ComponentRecord& record = records.At(index);
    if (&record == value.Record()) {
        return record.Clone(*copied);
    }
    return Deserialize(records, index, value.ToJson());
}

// A component of the kind at `index` read by `step(record, component)`, which returns whether it
// read, with the kind's record and the pool of its spare instances. While the pool has no spare
// the step reads into a new instance of the context's own (`made`, made next to the others of the
// index; a spare holds its last values, which a read of some fields would keep), else into one
// of its own (`owned`). A new instance the step did not read (false or a throw) goes back to the
// pool as a spare, and nothing is held.
template <class Step>
bool ReadWithKind(Engine::Ecs::IContext& context, int index, const ComponentRecord& record,
                  Engine::Ecs::ComponentPool& pool, Step&& step, IComponent*& made,
                  std::unique_ptr<IComponent>& owned) {
    made = nullptr;
    owned.reset();
    if (!pool.IsEmpty()) {
        std::unique_ptr<IComponent> component =
            context.contextInfo().componentTypes[static_cast<std::size_t>(index)].create();
        if (!step(record, *component)) {
            return false;
        }
        owned = std::move(component);
        return true;
    }
    IComponent* component = context.CreateComponent(index); // new, with its default values
    try {
        if (!step(record, *component)) {
            pool.Push(component); // unused: fine as a spare
            return false;
        }
    } catch (...) {
        pool.Push(component);
        throw;
    }
    made = component;
    return true;
}

// The same for any kind: it must have a record and a factory (std::logic_error when not).
template <class Step>
bool ReadWith(Engine::Ecs::IContext& context, RecordCache& records, int index, Step&& step,
              IComponent*& made, std::unique_ptr<IComponent>& owned) {
    made = nullptr;
    owned.reset();
    const ComponentRecord& record = records.At(index);
    RequireFactory(records.Info(), index);
    return ReadWithKind(context, index, record, context.GetComponentPool(index),
                        std::forward<Step>(step), made, owned);
}

// The value read into a new instance of the context's own (see ComponentReader::ReadNew).
IComponent* ReadNew(Engine::Ecs::IContext& context, RecordCache& records, int index,
                    const ComponentValue& value) {
    if (!context.GetComponentPool(index).IsEmpty()) {
        throw std::logic_error("A component is read into a new instance only while its pool has "
                               "no spare one");
    }
    if (value.IsNull()) {
        return nullptr;
    }
    const auto read = [&](const ComponentRecord& record, IComponent& component) {
        const IComponent* copied = value.Component();
        if (copied != nullptr && &record == value.Record()) {
            record.CopyFields(*copied, component);
        } else if (copied == nullptr && !value.Text().empty()) {
            ReadKeptText(records, index, value, component);
        } else {
            // A value read from JSON, or a copy of another record type through its JSON form.
            try {
                if (copied != nullptr) {
                    record.ReadJson(value.ToJson(), component);
                } else {
                    record.ReadJson(value.JsonValue(), component);
                }
            } catch (const Engine::JsonReadError& error) {
                const ContextInfo& info = records.Info();
                throw error.Within(info.componentNames[static_cast<std::size_t>(index)]);
            }
        }
        return true;
    };
    IComponent* made = nullptr;
    std::unique_ptr<IComponent> owned;
    ReadWith(context, records, index, read, made, owned);
    return made;
}

// Reads the value and adds it to the entity. While the index's pool has no spare instance (as in
// the fresh contexts a load fills), the value is read into a new instance of the context's own,
// made in its arena next to the others of the index, rather than into one of its own on the heap.
void AddRead(Engine::Ecs::IContext& context, Entity& entity, RecordCache& records, int index,
             const ComponentValue& value) {
    if (!context.GetComponentPool(index).IsEmpty()) {
        if (auto component = Read(records, index, value)) {
            entity.AddComponent(index, std::move(component));
        }
        return;
    }
    IComponent* component = ReadNew(context, records, index, value);
    if (component == nullptr) {
        return;
    }
    try {
        entity.AddComponent(index, component);
    } catch (...) {
        if (entity.FindComponent(index) != component) {
            context.GetComponentPool(index).Push(component); // never attached: a spare
        }
        throw;
    }
}

Entity* DeserializeWith(Engine::Ecs::IContext& context, RecordCache& records,
                        const ComponentMap& dict) {
    Entity* entity = context.CreateBaseEntity();
    for (const auto& [name, value] : dict) {
        const int index = context.FindComponentIndex(name);
        if (index < 0) {
            continue;
        }
        AddRead(context, *entity, records, index, value);
    }
    return entity;
}

} // namespace

class ComponentReader::Records : public RecordCache {
public:
    using RecordCache::RecordCache;

    // What reading a kind straight from text needs, looked up once per kind for a whole list:
    // its record, null when it has none or its type has no factory (then its maps are read, which
    // report that), and the pool of its spare instances.
    struct TextKind {
        const ComponentRecord* record = nullptr;
        Engine::Ecs::ComponentPool* pool = nullptr;
        bool known = false;
    };
    const TextKind& TextKindAt(Engine::Ecs::IContext& into, int index) {
        const auto i = static_cast<std::size_t>(index);
        if (i >= textKinds.size()) {
            textKinds.resize(i + 1);
        }
        TextKind& kind = textKinds[i];
        if (!kind.known) {
            try {
                kind.record = &At(index);
            } catch (const std::logic_error&) {
                kind.record = nullptr;
            }
            if (kind.record != nullptr && Info().componentTypes[i].create == nullptr) {
                kind.record = nullptr;
            }
            if (kind.record != nullptr) {
                kind.pool = &into.GetComponentPool(index);
            }
            kind.known = true;
        }
        return kind;
    }

private:
    std::vector<TextKind> textKinds;
};

ComponentReader::ComponentReader(Engine::Ecs::IContext& readContext)
    : context(readContext)
    , records(std::make_unique<Records>(readContext.contextInfo())) {
}

ComponentReader::~ComponentReader() = default;

std::unique_ptr<IComponent> ComponentReader::Read(int index, const ComponentValue& value) {
    return EntityUtilities::Read(*records, index, value);
}

IComponent* ComponentReader::ReadNew(int index, const ComponentValue& value) {
    return EntityUtilities::ReadNew(context, *records, index, value);
}

bool ComponentReader::ReadAt(int index, Engine::JsonCursor& cursor, IComponent*& made,
                             std::unique_ptr<IComponent>& owned) {
    made = nullptr;
    owned.reset();
    // A kind without a record or a factory is left to the map's read, which reports it.
    const Records::TextKind& kind = records->TextKindAt(context, index);
    if (kind.record == nullptr) {
        return false;
    }
    return ReadWithKind(
        context, index, *kind.record, *kind.pool,
        [&](const ComponentRecord& record, IComponent& component) {
            return record.ReadText(cursor, component);
        },
        made, owned);
}

std::unique_ptr<IComponent>
EntitySerializationExtensions::DeserializeComponent(const Engine::Ecs::IContext& context, int index,
                                                    const Engine::Json& data) {
    RecordCache records(context.contextInfo());
    return Deserialize(records, index, data);
}

std::unique_ptr<IComponent>
EntitySerializationExtensions::ReadComponent(const Engine::Ecs::IContext& context, int index,
                                             const ComponentValue& value) {
    RecordCache records(context.contextInfo());
    return Read(records, index, value);
}

Entity* EntitySerializationExtensions::DeserializeEntity(Engine::Ecs::IContext& context,
                                                         const ComponentMap& dict) {
    RecordCache records(context.contextInfo());
    return DeserializeWith(context, records, dict);
}

void EntitySerializationExtensions::DeserializeList(Engine::Ecs::IContext& context,
                                                    const ComponentMapList& list,
                                                    std::vector<Entity*>& into) {
    RecordCache records(context.contextInfo());
    into.reserve(into.size() + list.size());
    for (const ComponentMap& dict : list) {
        into.push_back(DeserializeWith(context, records, dict));
    }
}

} // namespace Tolv::EntityUtilities
