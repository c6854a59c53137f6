#include "ui_framework/binding/BindingProperty.h"

#include "ui_framework/binding/AViewModel.h"

#include <cstdint>

namespace Tolv::UISystem::Binding {

namespace {

std::string FieldName(const std::string& name) {
    // Every occurrence of the prefix goes, as the names are written in data.
    std::string result = name;
    const std::string prefix = BindingProperty::Constants::PROPERTIES_PREFIX;
    for (std::size_t at = result.find(prefix); at != std::string::npos; at = result.find(prefix)) {
        result.erase(at, prefix.size());
    }
    return result;
}

bool IsPlainInteger(const std::type_info& type) {
    return type == typeid(std::int8_t) || type == typeid(std::int16_t) ||
           type == typeid(std::int32_t) || type == typeid(std::int64_t) ||
           type == typeid(std::uint8_t) || type == typeid(std::uint16_t) ||
           type == typeid(std::uint32_t) || type == typeid(std::uint64_t) ||
           type == typeid(long long) || type == typeid(unsigned long long) ||
           type == typeid(char) || type == typeid(bool);
}

// A record field of an enumeration type writes itself as an integer, which no plain integer
// type does under another type: that tells its number.
std::optional<int> EnumNumberOf(const Engine::FieldAccessor& field, const void* record) {
    if (!field.HasJsonForm() || IsPlainInteger(field.Type())) {
        return std::nullopt;
    }
    const Engine::Json json = field.WriteJson(record);
    if (!json.is_number_integer()) {
        return std::nullopt;
    }
    return json.get<int>();
}

} // namespace

bool BindingProperty::IsPropertiesField() const {
    return name.rfind(Constants::PROPERTIES_PREFIX, 0) == 0;
}

bool BindingProperty::ResolveField(const AViewModel& viewModel, const void*& record) {
    record = nullptr;
    if (!hasAccessor) {
        hasAccessor = viewModel.HasPropertiesAccessor();
        if (!hasAccessor) {
            return false;
        }
    }
    IBindableRecord* current = viewModel.BindableProperties();
    if (current == nullptr) {
        // No record yet: the field of the declared record type tells the type, and a record
        // shown later resolves again for its place.
        if (field == nullptr) {
            field = viewModel.FindDeclaredPropertiesField(FieldName(name));
            fieldRecordType.reset();
        }
        return field != nullptr;
    }
    const std::type_index type(typeid(*current));
    auto* base = reinterpret_cast<char*>(current);
    if (field == nullptr || fieldRecordType != type) {
        const FieldRef found = current->FindField(FieldName(name));
        field = found.field;
        fieldRecordType = type;
        if (!found) {
            fieldRecordType.reset();
            return false;
        }
        // Where the declaring record sits inside a record of this type: the same for every
        // record of the type, so later reads need no lookup.
        fieldRecordOffset = static_cast<char*>(found.record) - base;
        fieldIsEnum = EnumNumberOf(*found.field, found.record).has_value();
    }
    record = base + fieldRecordOffset;
    return true;
}

BoundValue BindingProperty::GetPropertyValue(const AViewModel& viewModel) {
    if (IsPropertiesField()) {
        const void* record = nullptr;
        if (!ResolveField(viewModel, record) || record == nullptr) {
            return {};
        }
        std::optional<int> number;
        if (fieldIsEnum) {
            number = EnumNumberOf(*field, record);
        }
        return BoundValue::At(field->Type(), field->Pointer(record), number);
    }
    if (property == nullptr) {
        const ViewModelPropertyTable* table = viewModel.PropertyTable();
        property = table != nullptr ? table->Find(name) : nullptr;
    }
    if (property == nullptr) {
        return {};
    }
    std::any value = property->get(viewModel);
    std::optional<int> number;
    if (property->enumNumber) {
        number = property->enumNumber(value);
    }
    return BoundValue::Of(std::move(value), number);
}

const std::type_info* BindingProperty::GetPropertyType(const AViewModel& viewModel) {
    if (IsPropertiesField()) {
        const void* record = nullptr;
        ResolveField(viewModel, record);
        return field != nullptr ? &field->Type() : nullptr;
    }
    if (property == nullptr) {
        const ViewModelPropertyTable* table = viewModel.PropertyTable();
        property = table != nullptr ? table->Find(name) : nullptr;
    }
    return property != nullptr ? property->type : nullptr;
}

} // namespace Tolv::UISystem::Binding
