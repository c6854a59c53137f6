#pragma once

#include "engine/ecs/Context.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/IContext.h"
#include "framework/serialization/ComponentMap.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Tolv::EntityUtilities {

/// Reads components of one context from the members of its component maps, looking the record
/// of each kind up once for all the maps of a list.
class ComponentReader {
public:
    explicit ComponentReader(Engine::Ecs::IContext& context);
    ~ComponentReader();
    ComponentReader(const ComponentReader&) = delete;
    ComponentReader& operator=(const ComponentReader&) = delete;

    /// As EntitySerializationExtensions::ReadComponent.
    std::unique_ptr<Engine::Ecs::IComponent> Read(int index, const ComponentValue& value);

    /// The value read into a new instance of the context's own (IContext::CreateComponent), made
    /// next to the others of the index; null for JSON null. Only while the index's pool has no
    /// spare instance (a spare holds its last values, which a read of some fields would keep):
    /// else it throws std::logic_error, and Read is the way. A value that cannot be read throws as
    /// Read does, with the instance back in the pool; the caller adds the instance to an entity or
    /// pushes it to the pool.
    Engine::Ecs::IComponent* ReadNew(int index, const ComponentValue& value);

    /// The value at the cursor (a member of a component map list's checked text, not null) read
    /// straight from the text, which the cursor steps over: into a new instance of the context's
    /// own while the index's pool has no spare (as ReadNew; `made`), else into one of its own
    /// (`owned`). False, with nothing held and the cursor anywhere in the value, when it is not
    /// read so (a value that does not fit, a kind without a record or a factory): the value's map
    /// is then read by Read or ReadNew, which reads it or reports the fault.
    bool ReadAt(int index, Engine::JsonCursor& cursor, Engine::Ecs::IComponent*& made,
                std::unique_ptr<Engine::Ecs::IComponent>& owned);

private:
    class Records;
    Engine::Ecs::IContext& context;
    std::unique_ptr<Records> records;
};

/// The save format of entities of any context: each entity as a component map, a list of
/// entities as a component map list. The component record types must be registered with
/// ComponentRecords; names and types come from the context's description.
class EntitySerializationExtensions {
public:
    /// The entity's components whose record type is in the list (all when it is empty), in
    /// ascending index, each a shallow copy whose JSON form is an object of its public fields (a
    /// flag as {}).
    static ComponentMap ToComponentMap(const Engine::Ecs::Entity& entity,
                                       const ComponentTypeList& componentTypes = {});

    /// The maps of the entities in ascending creation index, entities with an empty map left out.
    static ComponentMapList ToComponentMapList(std::span<Engine::Ecs::Entity* const> entities,
                                               const ComponentTypeList& componentTypes = {});
    template <class TEntity>
    static ComponentMapList ToComponentMapList(const std::vector<TEntity*>& entities,
                                               const ComponentTypeList& componentTypes = {}) {
        std::vector<Engine::Ecs::Entity*> base(entities.begin(), entities.end());
        return ToComponentMapList(std::span<Engine::Ecs::Entity* const>(base), componentTypes);
    }
    template <class TEntity>
    static ComponentMapList ToComponentMapList(const Engine::Ecs::Group<TEntity>& group,
                                               const ComponentTypeList& componentTypes = {}) {
        return ToComponentMapList(group.GetEntities(), componentTypes);
    }

    /// The index of the component named `id` in the context, or -1 when it has none of that name
    /// (the context's own table, made with it).
    static int GetComponentIndex(const Engine::Ecs::IContext& context, std::string_view id);

    /// A new component of the context's record type at `index`, read from `data` by member name
    /// (its after-read conversion runs); null when `data` is JSON null. A value that does not fit
    /// the record throws Engine::JsonReadError naming the component.
    static std::unique_ptr<Engine::Ecs::IComponent>
    DeserializeComponent(const Engine::Ecs::IContext& context, int index, const Engine::Json& data);

    /// A new component at `index` from a member of a component map: a copy of a copied component,
    /// else DeserializeComponent of its JSON value.
    static std::unique_ptr<Engine::Ecs::IComponent>
    ReadComponent(const Engine::Ecs::IContext& context, int index, const ComponentValue& value);

    /// A new entity of the context with every component of the map whose name the context knows,
    /// added in the map's order (groups and indices see each add at once). On a value that
    /// cannot be read the error goes on and the entity keeps the components added before it.
    static Engine::Ecs::Entity* DeserializeEntity(Engine::Ecs::IContext& context,
                                                  const ComponentMap& dict);
    template <class TEntity>
    static TEntity* DeserializeEntity(Engine::Ecs::Context<TEntity>& context,
                                      const ComponentMap& dict) {
        return static_cast<TEntity*>(
            DeserializeEntity(static_cast<Engine::Ecs::IContext&>(context), dict));
    }

    /// One new entity per map, in list order (DeserializeEntity of each), appended to `into`.
    static void DeserializeList(Engine::Ecs::IContext& context, const ComponentMapList& list,
                                std::vector<Engine::Ecs::Entity*>& into);

    /// One new entity per map, in list order.
    template <class TEntity>
    static std::vector<TEntity*> DeserializeGroup(Engine::Ecs::Context<TEntity>& context,
                                                  const ComponentMapList& list) {
        std::vector<Engine::Ecs::Entity*> made;
        DeserializeList(static_cast<Engine::Ecs::IContext&>(context), list, made);
        std::vector<TEntity*> entities;
        entities.reserve(made.size());
        for (Engine::Ecs::Entity* entity : made) {
            entities.push_back(static_cast<TEntity*>(entity));
        }
        return entities;
    }
};

} // namespace Tolv::EntityUtilities
