#pragma once
// What code that handles components by index needs of their record types: JSON reading and
// writing through the field table and shallow copies, for any component of any context. The save
// format and the configuration reader go from a context's component type (ContextInfo) to here.

#include <string_view>
#include <typeindex>

#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/IComponent.h"
#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"

namespace DataModel {

class ComponentRecord {
public:
    // The record of component type T (one instance per type).
    template <class T>
    static const ComponentRecord& Of()
    {
        static const ComponentRecord record(T::TolvFields(), typeid(T), &Read<T>, &Write<T>, &Copy<T>);
        return record;
    }

    const Engine::RecordDescriptor& Fields() const { return fields; }
    std::type_index Type() const { return type; }

    // An object of the public fields, nulls included; a flag component is {}.
    Engine::Json WriteJson(const Engine::Ecs::IComponent& component) const { return write(component); }
    // Fills the fields named in `json` (others keep their values), then runs the record's
    // after-read conversion. Throws Engine::JsonReadError on a value of the wrong kind.
    void ReadJson(const Engine::Json& json, Engine::Ecs::IComponent& component) const { read(json, component); }
    // Assigns every copyable field of `from` to `to`; objects held by pointer are shared.
    void CopyFields(const Engine::Ecs::IComponent& from, Engine::Ecs::IComponent& to) const { copy(from, to); }

private:
    using ReadFunction = void (*)(const Engine::Json&, Engine::Ecs::IComponent&);
    using WriteFunction = Engine::Json (*)(const Engine::Ecs::IComponent&);
    using CopyFunction = void (*)(const Engine::Ecs::IComponent&, Engine::Ecs::IComponent&);

    ComponentRecord(const Engine::RecordDescriptor& recordFields, std::type_index recordType, ReadFunction readFunction,
                    WriteFunction writeFunction, CopyFunction copyFunction)
        : fields(recordFields), type(recordType), read(readFunction), write(writeFunction), copy(copyFunction)
    {
    }

    template <class T>
    static void Read(const Engine::Json& json, Engine::Ecs::IComponent& component)
    {
        Engine::FromJson(json, static_cast<T&>(component));
    }
    template <class T>
    static Engine::Json Write(const Engine::Ecs::IComponent& component)
    {
        return Engine::ToJson(static_cast<const T&>(component));
    }
    template <class T>
    static void Copy(const Engine::Ecs::IComponent& from, Engine::Ecs::IComponent& to)
    {
        Engine::CopyFields(static_cast<const T&>(from), static_cast<T&>(to));
    }

    const Engine::RecordDescriptor& fields;
    std::type_index type;
    ReadFunction read;
    WriteFunction write;
    CopyFunction copy;
};

// The record of a component type of the data model (ContextInfo::componentTypes[i].type), or null
// for a type that is not one of its components.
const ComponentRecord* FindComponentRecord(std::type_index type);

// The record of the component kind at `index` of a context described by `info`, or null.
const ComponentRecord* FindComponentRecord(const Engine::Ecs::ContextInfo& info, int index);

} // namespace DataModel
