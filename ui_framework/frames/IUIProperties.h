#pragma once
// The records frames are shown with. A record type declares its own fields once, in
// TOLV_UI_PROPERTIES, as (type, name) or (type, name, initial value): the macro declares the data
// members and their field table together, so no member can be missing from the table (its
// announcements, its lookup by name, its JSON form). A member declared beside the macro fails the
// build when it changes the record's layout. A field whose type has no JSON form (a callback) is
// not scene data, yet is still announced and found by name; a fourth element,
// TOLV_UI_NOT_SCENE_DATA, keeps any other field out of the JSON form ((type, name, , flags) when it
// has no initial value). A type or an initial value with a comma in it needs an alias or a
// constant first.
//
// The copy is shallow and member-wise: values are copied, while nested records, lists held
// through shared pointers and callbacks are shared with the record that was copied.
//
//   struct GenericPopupProperties : UIPopupProperties {
//       TOLV_UI_PROPERTIES(GenericPopupProperties, UIPopupProperties,
//                          (std::string, title),
//                          (std::string, buttonText, "OK"),
//                          (std::function<void()>, onConfirm))
//   };
//   UIPropertiesTypes::Register<GenericPopupProperties>("GenericPopupProperties");

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "ui_framework/binding/IBindableRecord.h"

namespace Tolv::UISystem {

using Binding::FieldRef;

class IUIProperties : public Binding::IBindableRecord {
public:
    virtual ~IUIProperties() = default;
    /// A public field by name, declared by the record type or inherited, found without a record
    /// (the lookup of a binding before its frame holds one).
    static const Engine::FieldAccessor* FindDeclaredField(std::string_view) { return nullptr; }
    virtual std::shared_ptr<IUIProperties> Clone() const = 0;
    /// The fields the record's own type declares (not the inherited ones), in declaration order.
    virtual const Engine::RecordDescriptor& DeclaredFields() const = 0;
    /// Reads the fields, inherited ones first, from a JSON object.
    virtual void ReadJson(const Engine::Json&) {}
};

/// Record types by name, so assets and scene data can hold records of derived types:
/// {"type": "GenericPopupProperties", "title": "..."} (the given default type when "type" is
/// left out).
class UIPropertiesTypes {
public:
    using Factory = std::function<std::shared_ptr<IUIProperties>()>;

    template <class T>
    static void Register(const std::string& name) {
        Add(name, [] { return std::shared_ptr<IUIProperties>(std::make_shared<T>()); });
    }
    /// Null for a JSON null; throws Engine::JsonReadError for an unknown type name.
    static std::shared_ptr<IUIProperties> Read(const Engine::Json& json,
                                               const std::string& defaultType);

private:
    static void Add(const std::string& name, Factory factory);
};

/// A record a frame cannot take: it is neither the frame's record type nor derived from it.
class InvalidCastError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace Detail {

/// JSON for a field whose type has one; none for a callback or any other non-scene value.
template <class M>
constexpr Engine::FieldFlags FlagsOf() {
    return Engine::JsonCodable<M> ? Engine::FieldFlags::Default : Engine::FieldFlags::None;
}

/// A class laid out as Base followed by members of the given types in order: one derived layer
/// per member, each member placed as it would be in a single class (after the data of the layer
/// below it, in its tail padding when there is room).
template <class Base, class... Members>
struct LayoutOf {
    using Type = Base;
};
template <class Base, class Member, class... Rest>
struct LayoutOf<Base, Member, Rest...> {
    struct Layer : Base {
        Member member;
    };
    using Type = typename LayoutOf<Layer, Rest...>::Type;
};

/// Tells where a class's data ends (not only its rounded size): a class derived from it places
/// its first member there.
template <class T, std::size_t N>
struct TailProbe : T {
    char tail[N];
};
template <class A, class B, std::size_t... N>
constexpr bool SameDataEnd(std::index_sequence<N...>) {
    return ((sizeof(TailProbe<A, N + 1>) == sizeof(TailProbe<B, N + 1>)) && ...);
}

/// Whether Record holds exactly Base's data and the listed members: a data member declared
/// outside the field table would show as a larger class or a later end of its data.
template <class Record, class Base, class... Members>
constexpr bool HasOnlyListedMembers() {
    using Listed = typename LayoutOf<Base, Members...>::Type;
    return sizeof(Record) == sizeof(Listed) && alignof(Record) == alignof(Listed) &&
           SameDataEnd<Record, Listed>(std::make_index_sequence<alignof(Record)>{});
}

} // namespace Detail

} // namespace Tolv::UISystem

#define TOLV_UI_PP_PARENS ()
#define TOLV_UI_PP_EXPAND(...)                                                                     \
    TOLV_UI_PP_EXPAND3(TOLV_UI_PP_EXPAND3(TOLV_UI_PP_EXPAND3(TOLV_UI_PP_EXPAND3(__VA_ARGS__))))
#define TOLV_UI_PP_EXPAND3(...)                                                                    \
    TOLV_UI_PP_EXPAND2(TOLV_UI_PP_EXPAND2(TOLV_UI_PP_EXPAND2(TOLV_UI_PP_EXPAND2(__VA_ARGS__))))
#define TOLV_UI_PP_EXPAND2(...)                                                                    \
    TOLV_UI_PP_EXPAND1(TOLV_UI_PP_EXPAND1(TOLV_UI_PP_EXPAND1(TOLV_UI_PP_EXPAND1(__VA_ARGS__))))
#define TOLV_UI_PP_EXPAND1(...) __VA_ARGS__
// macro(entry) for every entry, separated by what macro writes.
#define TOLV_UI_PP_FOR_EACH(macro, ...)                                                            \
    __VA_OPT__(TOLV_UI_PP_EXPAND(TOLV_UI_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define TOLV_UI_PP_FOR_EACH_STEP(macro, entry, ...)                                                \
    macro(entry) __VA_OPT__(TOLV_UI_PP_FOR_EACH_AGAIN TOLV_UI_PP_PARENS(macro, __VA_ARGS__))
#define TOLV_UI_PP_FOR_EACH_AGAIN() TOLV_UI_PP_FOR_EACH_STEP

// The first of its arguments.
#define TOLV_UI_PP_FIRST(first, ...) first
// "= value", or nothing for no value.
#define TOLV_UI_PP_ASSIGN(...) __VA_OPT__(= __VA_ARGS__)

/// The flags of a field that is not scene data although its type has a JSON form.
#define TOLV_UI_NOT_SCENE_DATA ::Engine::FieldFlags::None

// An entry is (type, name), (type, name, initial value) or (type, name, initial value, flags),
// the initial value possibly empty.
#define TOLV_UI_MEMBER(entry) TOLV_UI_MEMBER_OF entry
#define TOLV_UI_MEMBER_OF(type, name, ...) type name TOLV_UI_INITIAL_OF(__VA_ARGS__, );
#define TOLV_UI_INITIAL_OF(initial, ...) TOLV_UI_PP_ASSIGN(initial)
#define TOLV_UI_FIELD(entry) TOLV_UI_FIELD_OF entry,
#define TOLV_UI_FIELD_OF(type, name, ...)                                                          \
    ::Engine::Detail::MakeField<TolvRecordSelf, &TolvRecordSelf::name,                             \
                                TOLV_UI_FLAGS_OF(type, __VA_ARGS__, , )>(#name, #name)
#define TOLV_UI_FLAGS_OF(type, initial, flags, ...) TOLV_UI_FLAGS_OR_DEFAULT(type, flags)
#define TOLV_UI_FLAGS_OR_DEFAULT(type, ...)                                                        \
    TOLV_UI_PP_FIRST(__VA_OPT__(__VA_ARGS__, )::Tolv::UISystem::Detail::FlagsOf<type>(), )
#define TOLV_UI_MEMBER_TYPE(entry) , TOLV_UI_MEMBER_TYPE_OF entry
#define TOLV_UI_MEMBER_TYPE_OF(type, name, ...) type

#define TOLV_UI_PROPERTIES(Type, Base, ...)                                                        \
    TOLV_UI_PP_FOR_EACH(TOLV_UI_MEMBER, __VA_ARGS__)                                               \
    TOLV_FIELDS(Type, TOLV_UI_PP_FOR_EACH(TOLV_UI_FIELD, __VA_ARGS__))                             \
    std::shared_ptr<::Tolv::UISystem::IUIProperties> Clone() const override {                      \
        return std::make_shared<Type>(*this);                                                      \
    }                                                                                              \
    const ::Engine::RecordDescriptor& DeclaredFields() const override {                            \
        static_assert(::Tolv::UISystem::Detail::HasOnlyListedMembers<                              \
                          Type, Base TOLV_UI_PP_FOR_EACH(TOLV_UI_MEMBER_TYPE, __VA_ARGS__)>(),     \
                      #Type " declares a data member outside TOLV_UI_PROPERTIES: list it there, "  \
                            "so it is announced and found by name");                               \
        return TolvFields();                                                                       \
    }                                                                                              \
    static const ::Engine::FieldAccessor* FindDeclaredField(std::string_view tolvName) {           \
        if (const ::Engine::FieldAccessor* tolvField = TolvFields().Find(tolvName);                \
            tolvField != nullptr && !tolvField->IsPrivate()) {                                     \
            return tolvField;                                                                      \
        }                                                                                          \
        return Base::FindDeclaredField(tolvName);                                                  \
    }                                                                                              \
    ::Tolv::UISystem::FieldRef FindField(std::string_view tolvName) override {                     \
        if (const ::Engine::FieldAccessor* tolvField = TolvFields().Find(tolvName);                \
            tolvField != nullptr && !tolvField->IsPrivate()) {                                     \
            return {tolvField, static_cast<Type*>(this)};                                          \
        }                                                                                          \
        return Base::FindField(tolvName);                                                          \
    }                                                                                              \
    void ReadJson(const ::Engine::Json& tolvJson) override {                                       \
        Base::ReadJson(tolvJson);                                                                  \
        TolvFields().ReadJson(static_cast<Type*>(this), tolvJson);                                 \
    }
