#pragma once
// The records frames are shown with. A record type lists the fields it declares itself once
// (TOLV_UI_PROPERTIES); its copy is shallow and member-wise: values are copied, while nested
// records and lists held through shared pointers are shared with the record that was copied.
//
//   struct GenericPopupProperties : UIPopupProperties {
//       std::string title;
//       std::string text;
//       TOLV_UI_PROPERTIES(GenericPopupProperties, UIPopupProperties, TOLV_FIELD(title),
//                          TOLV_FIELD(text))
//   };
//   UIPropertiesTypes::Register<GenericPopupProperties>("GenericPopupProperties");

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "ui_framework/binding/IBindableRecord.h"

namespace Tolv::UISystem {

using Binding::FieldRef;

class IUIProperties : public Binding::IBindableRecord {
public:
    virtual ~IUIProperties() = default;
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

} // namespace Tolv::UISystem

#define TOLV_UI_PROPERTIES(Type, Base, ...)                                                        \
    TOLV_FIELDS(Type, __VA_ARGS__)                                                                 \
    std::shared_ptr<::Tolv::UISystem::IUIProperties> Clone() const override {                      \
        return std::make_shared<Type>(*this);                                                      \
    }                                                                                              \
    const ::Engine::RecordDescriptor& DeclaredFields() const override {                            \
        return TolvFields();                                                                       \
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
