#pragma once
// The name of one bound value, set in a binder's scene data: a property of the view model's class
// or "Properties.<field>" of the record a frame holds. Names compare exactly. A resolution that
// succeeds is kept; one that fails is tried again at the next read.

#include <cstddef>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/records/FieldTable.h"
#include "ui_framework/binding/BoundValue.h"

namespace Tolv::UISystem::Binding {

class AViewModel;
struct ViewModelProperty;

class BindingProperty {
public:
    class Constants {
    public:
        static constexpr const char* PROPERTIES_PREFIX = "Properties.";
    };

    std::string name;

    BindingProperty() = default;
    explicit BindingProperty(std::string propertyName) : name(std::move(propertyName)) {}
    BindingProperty(const BindingProperty& other) : name(other.name) {}
    BindingProperty& operator=(const BindingProperty& other) {
        name = other.name;
        Forget();
        return *this;
    }

    /// The bound value, or none when the name does not resolve (or the frame holds no record).
    BoundValue GetPropertyValue(const AViewModel& viewModel);
    /// The declared type of the bound value, or null when the name does not resolve.
    const std::type_info* GetPropertyType(const AViewModel& viewModel);
    bool IsPropertiesField() const;

    TOLV_FIELDS(BindingProperty, TOLV_FIELD(name))

private:
    void Forget() {
        property = nullptr;
        field = nullptr;
        hasAccessor = false;
        fieldRecordType.reset();
    }
    bool ResolveField(const AViewModel& viewModel, const void*& record);

    const ViewModelProperty* property = nullptr;
    bool hasAccessor = false;
    const Engine::FieldAccessor* field = nullptr;
    // The record type the field was found on: a record of another type resolves again, so a
    // kept accessor is never applied to a record it does not describe.
    std::optional<std::type_index> fieldRecordType;
    std::ptrdiff_t fieldRecordOffset = 0;
    // Whether the field is of an enumeration type, found once at resolution.
    bool fieldIsEnum = false;
};

} // namespace Tolv::UISystem::Binding
