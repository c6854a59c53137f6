/*
 * Turns the live entity contexts into readable text for a snapshot. Dump picks the contexts and
 * DumpContext walks the entities of one, ComponentValue the fields of one component, and
 * FieldValue decides how a single field is written. Fields without a JSON form are matched by
 * their exact runtime type against a short list of known types, and what matches none is described
 * by its type name. The code only reads the contexts.
 */
#include "dev_tools/snapshot/ContextsSnapshot.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <typeinfo>

#include "data_model/generated/Contexts.h"
#include "dev_tools/snapshot/SnapshotText.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/records/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/geometry/MinMax.h"
#include "framework/serialization/ComponentRecords.h"
#include "framework/serialization/EntityConverter.h"
#include "gameplay/camera/ICameraController.h"
#include "gameplay/context_ui/ContextUIObject.h"
#include "gameplay/view/ViewController.h"

using namespace DataModel;

namespace Tolv::Dev::Snapshot {

namespace {

// Follows each context, the last one included.
constexpr const char* SEPARATOR = "\n\n--------\n\n";

// The demangler returns a buffer from malloc, hence std::free as the deleter. If it fails, the raw
// type name is used, so there is always some text.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

/// A type's name without its namespaces ("ViewController").
std::string KindName(const std::type_info& type) {
    const std::string name = Demangled(type);
    // The search for the last "::" starts at the first '<', so namespaces inside template
    // arguments do not count: "A::B<C::D>" gives "B<C::D>". Without a '<' the whole name is
    // searched.
    const std::size_t colon = name.rfind("::", name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// What a field with no JSON form of its own is: a list of subscribers by their interface
/// ("IPositionListener subscribers"), else its type.
std::string FieldKind(const std::type_info& type) {
    // Built once and reused. The group takes the last part of the element type's name:
    // "shared_ptr<std::vector<A::IFoo*" gives "IFoo", written as "IFoo subscribers".
    static const std::regex SUBSCRIBERS(R"(shared_ptr<std::vector<(?:\w+::)*(\w+)\*)");
    const std::string name = Demangled(type);
    std::smatch match;
    if (std::regex_search(name, match, SUBSCRIBERS)) {
        return match[1].str() + " subscribers";
    }
    return KindName(type);
}

/// {"value": "<name> (<kind>)"} for a scene component, {"value": "<kind>"} for another object,
/// {"value": null} for none.
template <class T>
Engine::Json ObjectReference(const T* object) {
    Engine::Json json = Engine::Json::object();
    // Null has to be settled first, because typeid on a dereferenced null pointer of a polymorphic
    // type throws std::bad_typeid.
    if (object == nullptr) {
        json["value"] = nullptr;
    } else if (const auto* component = dynamic_cast<const Engine::Component*>(object)) {
        json["value"] =
            component->GetSceneObject().Name() + " (" + KindName(typeid(*component)) + ")";
    } else {
        // Names the object's actual class, not the pointer's declared type T.
        json["value"] = KindName(typeid(*object));
    }
    return json;
}

/// A pointer to a type the data model only names: {"value": "<type>"}, or null for none.
template <class T>
bool WriteNamedPointer(const std::type_info& type, const void* member, const char* name,
                       Engine::Json& out) {
    // The member arrives as an untyped address, so this exact match is what makes the cast below
    // valid.
    if (type != typeid(T*)) {
        return false;
    }
    out = Engine::Json::object();
    if (*static_cast<T* const*>(member) == nullptr) {
        out["value"] = nullptr;
    } else {
        // The name is passed in as text because typeid on the object itself would need the
        // complete type.
        out["value"] = name;
    }
    return true;
}

// Handles one entity type per instantiation: on a mismatch it returns false and leaves `out`
// untouched, so FieldValue can go on to the next candidate.
template <class TEntity>
bool WriteEntityHandle(const std::type_info& type, const void* member, Engine::Json& out) {
    if (type != typeid(Engine::Ecs::EntityHandle<TEntity>)) {
        return false;
    }
    out = EntityUtilities::EntityConverter<TEntity>::WriteJson(
        *static_cast<const Engine::Ecs::EntityHandle<TEntity>*>(member));
    return true;
}

// The match is on T* itself: a field declared as a pointer to a class derived from T, or to const
// T, is not taken here and ends up as its type name.
template <class T>
bool WriteObjectPointer(const std::type_info& type, const void* member, Engine::Json& out) {
    if (type != typeid(T*)) {
        return false;
    }
    out = ObjectReference(*static_cast<T* const*>(member));
    return true;
}

// A field's own JSON form comes first, then the known handles and pointers, then MinMax, and last
// the type name, so every field gets a value.
Engine::Json FieldValue(const Engine::FieldAccessor& field, const void* record) {
    if (field.HasJsonForm()) {
        return field.WriteJson(record);
    }
    const std::type_info& type = field.Type();
    const void* member = field.Pointer(record);
    Engine::Json out;
    // The chain stops at the first writer that returns true, so at most one of them fills `out`. A
    // new pointer or handle type needs its own entry here to be shown as more than its type.
    if (WriteEntityHandle<GameEntity>(type, member, out) ||
        WriteEntityHandle<MetaEntity>(type, member, out) ||
        WriteEntityHandle<InputEntity>(type, member, out) ||
        WriteEntityHandle<QuestEntity>(type, member, out) ||
        WriteObjectPointer<ViewController>(type, member, out) ||
        WriteObjectPointer<ContextUIObject>(type, member, out) ||
        WriteObjectPointer<ICameraController>(type, member, out) ||
        WriteNamedPointer<IObjectGridView>(type, member, "IObjectGridView", out)) {
        return out;
    }
    if (type == typeid(Framework::Utils::MinMax)) {
        const auto& range = *static_cast<const Framework::Utils::MinMax*>(member);
        return Engine::Json{{"min", range.min}, {"max", range.max}};
    }
    return Engine::Json{{"value", FieldKind(type)}};
}

Engine::Json ComponentValue(const Engine::Ecs::ContextInfo& info, int index,
                            const Engine::Ecs::IComponent& component) {
    Engine::Json fields = Engine::Json::object();
    const EntityUtilities::ComponentRecord* record =
        EntityUtilities::ComponentRecords::Find(info, index);
    // A component without a record still appears in the dump under its name, with an empty object.
    if (record == nullptr) {
        return fields;
    }
    for (const Engine::FieldAccessor& field : record->Fields().Fields()) {
        if (!field.IsPrivate()) {
            fields[std::string(field.JsonName())] = FieldValue(field, &component);
        }
    }
    return fields;
}

std::string DumpContext(const Engine::Ecs::IContext& context) {
    std::vector<Engine::Ecs::Entity*> entities;
    context.GetAllEntities(entities);
    // Entities are added by creation index, whatever order the context returned them in.
    std::sort(entities.begin(), entities.end(),
              [](const Engine::Ecs::Entity* a, const Engine::Ecs::Entity* b) {
                  return a->creationIndex() < b->creationIndex();
              });
    const Engine::Ecs::ContextInfo& info = context.contextInfo();
    Engine::Json dump = Engine::Json::object();
    for (const Engine::Ecs::Entity* entity : entities) {
        Engine::Json components = Engine::Json::object();
        for (int index : entity->GetComponentIndices()) {
            // The component's index in the context is also its position in the name list.
            const std::string& name = info.componentNames[static_cast<std::size_t>(index)];
            components[name] = ComponentValue(info, index, *entity->GetComponent(index));
        }
        dump[std::to_string(entity->creationIndex())] = std::move(components);
    }
    return info.name + " Data: \n" + dump.dump() + SEPARATOR;
}

} // namespace

std::string ContextsSnapshot::Dump() const {
    // The shared contexts are looked up at each dump, not when the source is made.
    Contexts& contexts = source != nullptr ? *source : Contexts::sharedInstance();
    return DumpContext(contexts.game()) + DumpContext(contexts.meta()) +
           DumpContext(contexts.input()) + DumpContext(contexts.quest());
}

std::vector<std::uint8_t> ContextsSnapshot::Take() {
    return SnapshotText::Bytes(Dump());
}

} // namespace Tolv::Dev::Snapshot
