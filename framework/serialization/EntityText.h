#pragma once
// Entities printed in the save format straight from the entities, for the save records: the text
// of a component map list (or of one component map) without the maps, the copies of the
// components or a document being made first. A list of 100,000 units is printed into the one
// buffer of the record's text, component by component, from each component's field table.
//
// The text is the very text of the maps EntitySerializationExtensions writes (ToComponentMapList,
// ToComponentMap): members in ascending component index, entities in ascending creation index,
// entities without a listed component left out. These are views: the entities must stay as they
// are until the record is printed.

#include "engine/ecs/Entity.h"
#include "engine/ecs/Group.h"
#include "engine/records/Json.h"
#include "framework/serialization/ComponentMap.h"

#include <vector>

namespace Tolv::EntityUtilities {

/// The entities of a list (a group's, or any of one or more contexts) to be printed as a component
/// map list of the component kinds in `componentTypes` (all when it is empty).
class EntityListText {
public:
    EntityListText() = default;
    /// The list keeps `componentTypes` by reference: it must outlive the list (the save's kind
    /// lists are constants).
    EntityListText(std::vector<Engine::Ecs::Entity*> entities,
                   const ComponentTypeList& componentTypes);
    template <class TEntity>
    EntityListText(const Engine::Ecs::Group<TEntity>& group,
                   const ComponentTypeList& componentTypes)
        : EntityListText(Base(group), componentTypes) {}

    /// Prints the list into the writer, as the text of ToMaps() would read.
    void WriteText(Engine::JsonWriter& writer) const;
    /// The same list as component maps (EntitySerializationExtensions::ToComponentMapList).
    ComponentMapList ToMaps() const;

private:
    template <class TEntity>
    static std::vector<Engine::Ecs::Entity*> Base(const Engine::Ecs::Group<TEntity>& group) {
        std::vector<TEntity*> members;
        group.GetEntities(members);
        return std::vector<Engine::Ecs::Entity*>(members.begin(), members.end());
    }

    // In ascending creation index.
    std::vector<Engine::Ecs::Entity*> entities;
    const ComponentTypeList* types = nullptr;
};

/// One entity (or none) to be printed as its component map of the kinds in `componentTypes`; no
/// entity prints the empty map {}.
class EntityMapText {
public:
    EntityMapText() = default;
    /// `componentTypes` must outlive the view, as for EntityListText.
    EntityMapText(const Engine::Ecs::Entity* written, const ComponentTypeList& componentTypes)
        : entity(written)
        , types(&componentTypes) {}

    void WriteText(Engine::JsonWriter& writer) const;
    /// The same map as EntitySerializationExtensions::ToComponentMap (empty for no entity).
    ComponentMap ToMap() const;

private:
    const Engine::Ecs::Entity* entity = nullptr;
    const ComponentTypeList* types = nullptr;
};

} // namespace Tolv::EntityUtilities

// Both are written only: a record that holds them is printed, and is read back as the record
// with the component maps in their place.
template <>
struct Engine::JsonCodec<Tolv::EntityUtilities::EntityListText> {
    static Json Write(const Tolv::EntityUtilities::EntityListText& list) {
        return ToJson(list.ToMaps());
    }
    static void WriteText(JsonWriter& writer, const Tolv::EntityUtilities::EntityListText& list) {
        list.WriteText(writer);
    }
    [[noreturn]] static void Read(const Json&, Tolv::EntityUtilities::EntityListText&);
};

template <>
struct Engine::JsonCodec<Tolv::EntityUtilities::EntityMapText> {
    static Json Write(const Tolv::EntityUtilities::EntityMapText& map) {
        return ToJson(map.ToMap());
    }
    static void WriteText(JsonWriter& writer, const Tolv::EntityUtilities::EntityMapText& map) {
        map.WriteText(writer);
    }
    [[noreturn]] static void Read(const Json&, Tolv::EntityUtilities::EntityMapText&);
};
