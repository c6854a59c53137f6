#pragma once
// Field tables: one short declaration per plain record, listing its fields by name and member
// pointer. JSON reading and writing, shallow copies, view-model bindings by name and console
// property access all go through it.
//
// Usage (inside the record; private members may be listed too):
//
//   struct UnitSaveData {
//       int level = 1;
//       std::optional<std::string> bundleId;   // a text that may be absent: null in JSON
//       Engine::Vector3 position;               // {"x","y","z"}
//       std::string tags;                       // read from JSON, then turned into tagList
//       std::vector<std::string> tagList;       // never in JSON
//       UnitKind kind = UnitKind::Hero;         // an enumeration: a number in JSON
//
//       void OnAfterRead();                     // optional: called after every JSON read
//
//       TOLV_FIELDS(UnitSaveData,
//           TOLV_FIELD(level),
//           TOLV_FIELD_NAMED(bundleId, "bundle_id"),
//           TOLV_FIELD(position),
//           TOLV_FIELD_JSON_ONLY(tags),
//           TOLV_FIELD_DERIVED(tagList),
//           TOLV_FIELD(kind))
//   };
//
//   Engine::Json json = Engine::ToJson(unit);             // {"level":1,"bundle_id":null,...}
//   Engine::FromJson(json, unit);                         // by member name; missing keep values
//   Engine::CopyFields(from, to);                         // shallow copy of every listed field
//   int* level = Engine::GetField<int>(unit, "level");    // typed access by name (null if not)
//   Engine::SetFieldJson(unit, "level", 5);               // by-name set from a JSON value
//   for (const Engine::FieldAccessor& field : Engine::Fields<UnitSaveData>().Fields()) ...
//
// Field forms:
//   TOLV_FIELD(member)                      read and written under the member's name
//   TOLV_FIELD_NAMED(member, "json_name")   read and written under another JSON name
//   TOLV_FIELD_JSON_ONLY(member)            read from JSON, never written; private (bindings
//                                           and the console do not list it)
//   TOLV_FIELD_DERIVED(member)              never read or written (any member type); public
//   TOLV_FIELD_EX(member, "json_name", flags)   any other combination of FieldFlags
//
// Members of any JsonCodable type may be listed for JSON (engine/records/Json.h); a derived
// field may be of any type. Shallow copy assigns each copy-assignable field (shared pointers are
// shared, not cloned); fields that cannot be copied (unique_ptr) are left alone.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/records/Json.h"

namespace Engine {

enum class FieldFlags : std::uint32_t {
    None = 0,
    Read = 1 << 0,     // read from JSON
    Write = 1 << 1,    // written to JSON
    Private = 1 << 2,  // not offered by name to bindings and the console
    ReadOnly = 1 << 3, // shown by tools but not set by them
    Default = Read | Write,
};

constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr FieldFlags operator&(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(FieldFlags flags, FieldFlags flag) {
    return (flags & flag) == flag;
}

// One field of a record, type-erased: every operation takes the record by untyped pointer, which
// must point at a record of the table's type.
class FieldAccessor {
public:
    struct Operations {
        const std::type_info& (*type)();
        void (*readJson)(void* record, const Json& value); // null for fields without JSON
        Json (*writeJson)(const void* record);             // null for fields without JSON
        void (*copy)(const void* from, void* to);          // null when not copyable
        void* (*pointer)(void* record);
        void (*writeText)(const void* record, JsonWriter& writer); // null without JSON
        void (*readJsonOwned)(void* record, Json& value);          // null without JSON
        bool (*readText)(void* record, JsonCursor& cursor);        // null without JSON
    };

    FieldAccessor(std::string_view fieldName, std::string_view fieldJsonName, FieldFlags fieldFlags,
                  const Operations& fieldOperations)
        : name(fieldName)
        , jsonName(fieldJsonName)
        , flags(fieldFlags)
        , operations(&fieldOperations) {}

    std::string_view Name() const { return name; }
    std::string_view JsonName() const { return jsonName; }
    FieldFlags Flags() const { return flags; }
    bool IsReadFromJson() const { return HasFlag(flags, FieldFlags::Read); }
    bool IsWrittenToJson() const { return HasFlag(flags, FieldFlags::Write); }
    bool IsPrivate() const { return HasFlag(flags, FieldFlags::Private); }
    bool IsReadOnly() const { return HasFlag(flags, FieldFlags::ReadOnly); }
    // Whether the member's type converts to and from JSON at all (derived fields may not).
    bool HasJsonForm() const { return operations->readJson != nullptr; }
    bool IsCopyable() const { return operations->copy != nullptr; }
    const std::type_info& Type() const { return operations->type(); }

    // Read or write the member's value, whatever the JSON flags say (tools use these).
    // Throws JsonReadError for values of the wrong kind and std::logic_error for members
    // without a JSON form.
    void ReadJson(void* record, const Json& value) const;
    // As ReadJson from a value the caller gives up (see FromJsonOwned).
    void ReadJsonOwned(void* record, Json& value) const;
    Json WriteJson(const void* record) const;
    // As ReadJson from the cursor's next value (ReadJsonText): false when the text is declined.
    bool ReadText(void* record, JsonCursor& cursor) const {
        return operations->readText != nullptr && operations->readText(record, cursor);
    }
    // Prints the member's value (the text of WriteJson) into the writer.
    void WriteText(const void* record, JsonWriter& writer) const {
        if (operations->writeText == nullptr) {
            ThrowWithoutJson();
        }
        operations->writeText(record, writer);
    }
    // Assigns the member of `to` from the member of `from`; nothing for non-copyable members.
    void Copy(const void* from, void* to) const {
        if (operations->copy) {
            operations->copy(from, to);
        }
    }

    void* Pointer(void* record) const { return operations->pointer(record); }
    const void* Pointer(const void* record) const {
        return operations->pointer(const_cast<void*>(record));
    }

    // The member itself when its type is exactly M, else null.
    template <class M>
    M* As(void* record) const {
        return Type() == typeid(M) ? static_cast<M*>(Pointer(record)) : nullptr;
    }
    template <class M>
    const M* As(const void* record) const {
        return Type() == typeid(M) ? static_cast<const M*>(Pointer(record)) : nullptr;
    }

private:
    [[noreturn]] void ThrowWithoutJson() const;

    std::string_view name;
    std::string_view jsonName;
    FieldFlags flags;
    const Operations* operations;
};

// All fields of one record type, in declaration order.
class RecordDescriptor {
public:
    using AfterReadHook = void (*)(void* record);

    RecordDescriptor(std::string_view recordName, std::initializer_list<FieldAccessor> recordFields,
                     AfterReadHook hook = nullptr);

    std::string_view Name() const { return name; }
    std::span<const FieldAccessor> Fields() const { return fields; }
    // By member name (the name tools and bindings use).
    const FieldAccessor* Find(std::string_view fieldName) const;
    const FieldAccessor* FindByJsonName(std::string_view fieldJsonName) const;
    bool HasAfterReadHook() const { return afterRead != nullptr; }

    // Reads every Read field whose JSON name is a member of `json`, then runs the after-read
    // hook. null leaves the record as it is; anything but an object throws JsonReadError.
    void ReadJson(void* record, const Json& json) const;
    // As ReadJson from a document the caller gives up: fields may move their values out of it.
    void ReadJsonOwned(void* record, Json& json) const;
    // As ReadJson from the cursor's next value, member by member in text order (ReadJsonText).
    // False when the text is declined, and for what the text may not read as a document would:
    // a member named twice, or two fields read from one name.
    bool ReadText(void* record, JsonCursor& cursor) const;
    // An object of every Write field, in declaration order, nulls included.
    Json WriteJson(const void* record) const;
    // The text of WriteJson(record), printed field by field without a document.
    void WriteText(const void* record, JsonWriter& writer) const;
    void CopyFields(const void* from, void* to) const;
    void RunAfterRead(void* record) const {
        if (afterRead) {
            afterRead(record);
        }
    }

private:
    // Whether the opening WriteText prints once (`{"first":`, the brace and the first written
    // field's member name, or `{}` when no field is written) leaves the object open.
    bool OpeningOpens() const { return firstWritten < fields.size(); }
    // The rest of WriteText once that opening was written: the fields' values and the later
    // member names, then the closing brace.
    void WriteTextAfterOpening(const void* record, JsonWriter& writer) const;

    std::string_view name;
    std::vector<FieldAccessor> fields;
    AfterReadHook afterRead;
    // Two written fields share a JSON name: the document keeps one member for both, so the text
    // is printed from the document.
    bool sharedJsonNames = false;
    // Two read fields share a JSON name: both read the one member, so neither may move it out.
    bool sharedReadNames = false;
    // Each field's JSON name printed as a member name (`,"name":`), in field order, for
    // WriteText; empty when a name is not valid UTF-8 (then Key reports it at the write).
    std::vector<JsonPrintedKey> printedKeys;
    // The text WriteText starts with, printed once (see OpeningOpens); empty when WriteText
    // prints the record otherwise (from its document, or naming each member as it goes). Then
    // the index of the first written field (the count of fields when none).
    std::string printedOpening;
    std::size_t firstWritten = 0;
};

template <class T>
concept HasFieldTable = requires {
    { T::TolvFields() } -> std::same_as<const RecordDescriptor&>;
};

template <HasFieldTable T>
const RecordDescriptor& Fields() {
    return T::TolvFields();
}

template <HasFieldTable T>
void CopyFields(const T& from, T& to) {
    T::TolvFields().CopyFields(&from, &to);
}

// Typed access to a field by member name; null when there is no such field or its type is not M.
template <class M, HasFieldTable T>
M* GetField(T& record, std::string_view name) {
    const FieldAccessor* field = T::TolvFields().Find(name);
    return field ? field->template As<M>(static_cast<void*>(&record)) : nullptr;
}
template <class M, HasFieldTable T>
const M* GetField(const T& record, std::string_view name) {
    const FieldAccessor* field = T::TolvFields().Find(name);
    return field ? field->template As<M>(static_cast<const void*>(&record)) : nullptr;
}

// The JSON value of a field by member name; null JSON with `found` false when there is none.
template <HasFieldTable T>
Json GetFieldJson(const T& record, std::string_view name, bool* found = nullptr) {
    const FieldAccessor* field = T::TolvFields().Find(name);
    if (found) {
        *found = field != nullptr && field->HasJsonForm();
    }
    return field && field->HasJsonForm() ? field->WriteJson(&record) : Json(nullptr);
}

// Sets a field by member name from a JSON value; false when there is no such field with a JSON
// form. Throws JsonReadError when the value does not fit the field.
template <HasFieldTable T>
bool SetFieldJson(T& record, std::string_view name, const Json& value) {
    const FieldAccessor* field = T::TolvFields().Find(name);
    if (!field || !field->HasJsonForm()) {
        return false;
    }
    field->ReadJson(&record, value);
    return true;
}

template <class T>
struct JsonCodec<T, std::enable_if_t<HasFieldTable<T>>> {
    static Json Write(const T& value) { return T::TolvFields().WriteJson(&value); }
    static void Read(const Json& json, T& target) { T::TolvFields().ReadJson(&target, json); }
    static void ReadOwned(Json& json, T& target) { T::TolvFields().ReadJsonOwned(&target, json); }
    static bool ReadText(JsonCursor& cursor, T& target) {
        return T::TolvFields().ReadText(&target, cursor);
    }
    static void WriteText(JsonWriter& writer, const T& value) {
        T::TolvFields().WriteText(&value, writer);
    }
};

namespace Detail {

template <class Record, auto Member>
struct MemberType;
template <class Record, class Owner, class M, M Owner::*Member>
struct MemberType<Record, Member> {
    using Type = M;
};

template <class Record, auto Member, bool WithJson>
struct FieldOperations {
    using M = typename MemberType<Record, Member>::Type;

    static M& Ref(void* record) { return static_cast<Record*>(record)->*Member; }
    static const M& Ref(const void* record) { return static_cast<const Record*>(record)->*Member; }

    static const std::type_info& Type() { return typeid(M); }
    static void Read(void* record, const Json& json) { FromJson(json, Ref(record)); }
    static void ReadOwned(void* record, Json& json) { FromJsonOwned(std::move(json), Ref(record)); }
    static bool ReadText(void* record, JsonCursor& cursor) {
        return ReadJsonText(cursor, Ref(record));
    }
    static Json Write(const void* record) { return ToJson(Ref(record)); }
    static void WriteText(const void* record, JsonWriter& writer) {
        WriteJsonText(writer, Ref(record));
    }
    static void Copy(const void* from, void* to) { Ref(to) = Ref(from); }
    static void* Pointer(void* record) { return &Ref(record); }

    static constexpr FieldAccessor::Operations Make() {
        FieldAccessor::Operations ops{&Type,    nullptr, nullptr, nullptr,
                                      &Pointer, nullptr, nullptr, nullptr};
        if constexpr (WithJson) {
            ops.readJson = &Read;
            ops.writeJson = &Write;
            ops.writeText = &WriteText;
            ops.readJsonOwned = &ReadOwned;
            ops.readText = &ReadText;
        }
        if constexpr (std::is_copy_assignable_v<M>) {
            ops.copy = &Copy;
        }
        return ops;
    }
    static constexpr FieldAccessor::Operations value = Make();
};

template <class Record, auto Member, FieldFlags Flags>
FieldAccessor MakeField(std::string_view name, std::string_view jsonName) {
    using M = typename MemberType<Record, Member>::Type;
    constexpr bool wantsJson =
        HasFlag(Flags, FieldFlags::Read) || HasFlag(Flags, FieldFlags::Write);
    static_assert(!wantsJson || JsonCodable<M>,
                  "a field read from or written to JSON needs a JSON codec for its type "
                  "(or declare it with TOLV_FIELD_DERIVED)");
    constexpr bool withJson = JsonCodable<M>;
    return FieldAccessor(name, jsonName, Flags, FieldOperations<Record, Member, withJson>::value);
}

} // namespace Detail

} // namespace Engine

#define TOLV_FIELDS(Type, ...)                                                                     \
    using TolvRecordSelf = Type;                                                                   \
    static const ::Engine::RecordDescriptor& TolvFields() {                                        \
        static const ::Engine::RecordDescriptor descriptor(                                        \
            #Type, {__VA_ARGS__},                                                                  \
            []<class TolvRecord>(TolvRecord*) -> ::Engine::RecordDescriptor::AfterReadHook {       \
                if constexpr (requires(TolvRecord& self) { self.OnAfterRead(); })                  \
                    return [](void* record) { static_cast<TolvRecord*>(record)->OnAfterRead(); };  \
                else                                                                               \
                    return nullptr;                                                                \
            }(static_cast<TolvRecordSelf*>(nullptr)));                                             \
        return descriptor;                                                                         \
    }

#define TOLV_FIELD_EX(member, jsonName, flags)                                                     \
    ::Engine::Detail::MakeField<TolvRecordSelf, &TolvRecordSelf::member, (flags)>(#member, jsonName)
#define TOLV_FIELD(member) TOLV_FIELD_EX(member, #member, ::Engine::FieldFlags::Default)
#define TOLV_FIELD_NAMED(member, jsonName)                                                         \
    TOLV_FIELD_EX(member, jsonName, ::Engine::FieldFlags::Default)
#define TOLV_FIELD_JSON_ONLY(member)                                                               \
    TOLV_FIELD_EX(member, #member, ::Engine::FieldFlags::Read | ::Engine::FieldFlags::Private)
#define TOLV_FIELD_DERIVED(member) TOLV_FIELD_EX(member, #member, ::Engine::FieldFlags::None)
