/*
 * Builds one static table per view model class that maps property names to type-erased getters.
 * The class macro creates the table on first use and links it to the base class's table, and
 * PropertyTable() returns it virtually. A reader holding only an AViewModel can therefore find a
 * property by name and call its get with that same model.
 */
#pragma once
// The named values a view model class publishes: getters listed once per class, in declaration
// order, after those of its base class.
//
//   class CurrencyViewModel : public ViewModelBase {
//   public:
//       double Amount() const;
//       std::string Label() const;
//       TOLV_VIEW_MODEL_PROPERTIES(CurrencyViewModel, ViewModelBase,
//                                  TOLV_VIEW_MODEL_PROPERTY(Amount),
//                                  TOLV_VIEW_MODEL_PROPERTY(Label))
//   };

#include <any>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Tolv::UISystem::Binding {

class AViewModel;

struct ViewModelProperty {
    std::string_view name;
    const std::type_info* type;
    std::function<std::any(const AViewModel&)> get;
    /// The number of the value, for getters of an enumeration type.
    std::function<int(const std::any&)> enumNumber;

    // V drops references and const, so a getter returning const std::string& is published as
    // std::string and the any holds a copy.
    template <class Self, class R>
    static ViewModelProperty Make(std::string_view name, R (Self::*getter)() const) {
        using V = std::decay_t<R>;
        ViewModelProperty property{name, &typeid(V),
                                   [getter](const AViewModel& model) {
                                       // The cast is unchecked: the model must be a Self or derive
                                       // from it. A table obtained from the model's own
                                       // PropertyTable() meets this, as its base tables hold
                                       // getters of base classes.
                                       return std::any((static_cast<const Self&>(model).*getter)());
                                   },
                                   nullptr};
        if constexpr (std::is_enum_v<V>) {
            // Expects the any produced by this property's get; any_cast throws std::bad_any_cast
            // for another type.
            property.enumNumber = [](const std::any& value) {
                return static_cast<int>(std::any_cast<V>(value));
            };
        }
        return property;
    }
};

class ViewModelPropertyTable {
public:
    // The base table is borrowed and must outlive this one.
    ViewModelPropertyTable(const ViewModelPropertyTable* baseTable,
                           std::initializer_list<ViewModelProperty> own)
        : base(baseTable)
        , properties(own) {}

    /// By exact name, the class's own first, then its bases'.
    const ViewModelProperty* Find(std::string_view name) const {
        // The first match wins, so a name published again by a derived class hides the one in its
        // base.
        for (const ViewModelProperty& property : properties) {
            if (property.name == name) {
                return &property;
            }
        }
        return base != nullptr ? base->Find(name) : nullptr;
    }
    const std::vector<ViewModelProperty>& Own() const { return properties; }

private:
    const ViewModelPropertyTable* base;
    std::vector<ViewModelProperty> properties;
};

} // namespace Tolv::UISystem::Binding

// The function-local static asks the base for its table during construction, so the base table
// exists first and is destroyed later. A class that omits the macro inherits its base's
// PropertyTable() and publishes nothing of its own.
#define TOLV_VIEW_MODEL_PROPERTIES(Type, Base, ...)                                                \
    using TolvViewModelSelf = Type;                                                                \
    static const ::Tolv::UISystem::Binding::ViewModelPropertyTable& TolvViewModelProperties() {    \
        static const ::Tolv::UISystem::Binding::ViewModelPropertyTable table(                      \
            Base::TolvViewModelPropertiesOrNull(), {__VA_ARGS__});                                 \
        return table;                                                                              \
    }                                                                                              \
    static const ::Tolv::UISystem::Binding::ViewModelPropertyTable*                                \
    TolvViewModelPropertiesOrNull() {                                                              \
        return &TolvViewModelProperties();                                                         \
    }                                                                                              \
    const ::Tolv::UISystem::Binding::ViewModelPropertyTable* PropertyTable() const override {      \
        return &TolvViewModelProperties();                                                         \
    }

// Stringises the getter, so Amount yields the name "Amount" and the pointer to that member; the
// string_view refers to a literal and cannot dangle.
#define TOLV_VIEW_MODEL_PROPERTY(getter)                                                           \
    ::Tolv::UISystem::Binding::ViewModelProperty::Make<TolvViewModelSelf>(                         \
        #getter, &TolvViewModelSelf::getter)
