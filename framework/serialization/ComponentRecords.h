#pragma once

#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/IComponent.h"
#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"

#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Tolv::EntityUtilities {

/// What code that handles components of any context by index needs of their record types:
/// JSON reading and writing through the field table, and shallow copies.
class ComponentRecord {
public:
    /// The record of component type T (one instance per type).
    template <class T>
    static const ComponentRecord& Of() {
        static_assert(std::is_base_of_v<Engine::Ecs::IComponent, T>,
                      "a component record derives from IComponent");
        static_assert(Engine::HasFieldTable<T>,
                      "a component record declares its fields with TOLV_FIELDS");
        static const ComponentRecord record(T::TolvFields(), typeid(T), &Read<T>, &Write<T>,
                                            &WriteText<T>, &Copy<T>, &Create<T>, &ReadText<T>,
                                            &ReadAt<T>);
        return record;
    }

    const Engine::RecordDescriptor& Fields() const { return fields; }
    std::type_index Type() const { return type; }

    /// An object of the public fields, nulls included; a flag component is {}.
    Engine::Json WriteJson(const Engine::Ecs::IComponent& component) const {
        return write(component);
    }
    /// The text of WriteJson(component), printed through the field table without a document.
    void WriteText(Engine::JsonWriter& writer, const Engine::Ecs::IComponent& component) const {
        writeText(writer, component);
    }
    /// Fills the fields named in `json` (others keep their values), then runs the record's
    /// after-read conversion. Throws Engine::JsonReadError on a value of the wrong kind.
    void ReadJson(const Engine::Json& json, Engine::Ecs::IComponent& component) const {
        read(json, component);
    }
    /// As ReadJson from the JSON text of the component, read straight from the text. False when
    /// the text is declined or a value does not fit: then the component may hold part of it,
    /// and ReadJson of the text's document reads it (or reports the fault) as it always did.
    bool ReadText(std::string_view text, Engine::Ecs::IComponent& component) const {
        return readText(text, component);
    }
    /// The same for the value at the cursor, which it steps over; false as for ReadText, with
    /// the cursor anywhere in the value (a reader returns to the value's start, JsonCursor::Mark).
    bool ReadText(Engine::JsonCursor& cursor, Engine::Ecs::IComponent& component) const {
        return readAt(cursor, component);
    }
    /// Assigns every copyable field; objects held by pointer are shared, not cloned.
    void CopyFields(const Engine::Ecs::IComponent& from, Engine::Ecs::IComponent& to) const {
        copy(from, to);
    }
    /// A new component of the record's type with its default values.
    std::unique_ptr<Engine::Ecs::IComponent> Create() const { return create(); }
    /// A new component of the record's type with the fields of `from` (see CopyFields).
    std::unique_ptr<Engine::Ecs::IComponent> Clone(const Engine::Ecs::IComponent& from) const {
        std::unique_ptr<Engine::Ecs::IComponent> clone = create();
        copy(from, *clone);
        return clone;
    }

private:
    using ReadFunction = void (*)(const Engine::Json&, Engine::Ecs::IComponent&);
    using WriteFunction = Engine::Json (*)(const Engine::Ecs::IComponent&);
    using WriteTextFunction = void (*)(Engine::JsonWriter&, const Engine::Ecs::IComponent&);
    using CopyFunction = void (*)(const Engine::Ecs::IComponent&, Engine::Ecs::IComponent&);
    using CreateFunction = std::unique_ptr<Engine::Ecs::IComponent> (*)();
    using ReadTextFunction = bool (*)(std::string_view, Engine::Ecs::IComponent&);
    using ReadAtFunction = bool (*)(Engine::JsonCursor&, Engine::Ecs::IComponent&);

    ComponentRecord(const Engine::RecordDescriptor& recordFields, std::type_index recordType,
                    ReadFunction readFunction, WriteFunction writeFunction,
                    WriteTextFunction writeTextFunction, CopyFunction copyFunction,
                    CreateFunction createFunction, ReadTextFunction readTextFunction,
                    ReadAtFunction readAtFunction)
        : fields(recordFields)
        , type(recordType)
        , read(readFunction)
        , write(writeFunction)
        , writeText(writeTextFunction)
        , copy(copyFunction)
        , create(createFunction)
        , readText(readTextFunction)
        , readAt(readAtFunction) {}

    template <class T>
    static void Read(const Engine::Json& json, Engine::Ecs::IComponent& component) {
        Engine::FromJson(json, static_cast<T&>(component));
    }
    template <class T>
    static bool ReadText(std::string_view text, Engine::Ecs::IComponent& component) {
        return Engine::Detail::ReadWholeText(text, static_cast<T&>(component));
    }
    template <class T>
    static bool ReadAt(Engine::JsonCursor& cursor, Engine::Ecs::IComponent& component) {
        try {
            return Engine::ReadJsonText(cursor, static_cast<T&>(component));
        } catch (const std::exception&) {
            return false;
        }
    }
    template <class T>
    static Engine::Json Write(const Engine::Ecs::IComponent& component) {
        return Engine::ToJson(static_cast<const T&>(component));
    }
    template <class T>
    static void WriteText(Engine::JsonWriter& writer, const Engine::Ecs::IComponent& component) {
        Engine::WriteJsonText(writer, static_cast<const T&>(component));
    }
    template <class T>
    static std::unique_ptr<Engine::Ecs::IComponent> Create() {
        return std::make_unique<T>();
    }
    template <class T>
    static void Copy(const Engine::Ecs::IComponent& from, Engine::Ecs::IComponent& to) {
        Engine::CopyFields(static_cast<const T&>(from), static_cast<T&>(to));
    }

    const Engine::RecordDescriptor& fields;
    std::type_index type;
    ReadFunction read;
    WriteFunction write;
    WriteTextFunction writeText;
    CopyFunction copy;
    CreateFunction create;
    ReadTextFunction readText;
    ReadAtFunction readAt;
};

/// The component record types known to the save format, found by the C++ type that a context's
/// description lists for each index (ContextInfo::componentTypes). The code that defines the
/// component records registers them, once per type; registering again changes nothing.
///
/// The table is process-wide and has no reset, on purpose: an entry is keyed by a C++ type and
/// holds that type's one constant record, so what one test registered answers every later test
/// exactly as its own registration would; forgetting entries would only make a test depend on
/// registrations made by static initialisers it cannot repeat.
class ComponentRecords {
public:
    template <class T>
    static void Register() {
        Add(ComponentRecord::Of<T>());
    }
    template <class... T>
    static void RegisterAll() {
        (Register<T>(), ...);
    }

    /// The record of a type, or null when it was never registered.
    static const ComponentRecord* Find(std::type_index type);
    /// The record of the component kind at `index` of a context described by `info`, or null.
    static const ComponentRecord* Find(const Engine::Ecs::ContextInfo& info, int index);
    /// The same record; throws std::logic_error naming the kind and the context when there is
    /// none (a kind the save format was asked to handle without a registered record).
    static const ComponentRecord& Require(const Engine::Ecs::ContextInfo& info, int index);

private:
    static void Add(const ComponentRecord& record);
};

} // namespace Tolv::EntityUtilities
