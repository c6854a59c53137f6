#include "ui_framework/binding/BindingProperty.h"

#include "ui_framework/binding/AViewModel.h"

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
        return field != nullptr;
    }
    const std::type_index type(typeid(*current));
    if (field == nullptr || fieldRecordType != type) {
        const FieldRef found = current->FindField(FieldName(name));
        field = found.field;
        fieldRecordType = type;
        if (!found) {
            fieldRecordType.reset();
            return false;
        }
        record = found.record;
        return true;
    }
    record = current->FindField(FieldName(name)).record;
    return record != nullptr;
}

BoundValue BindingProperty::GetPropertyValue(const AViewModel& viewModel) {
    if (IsPropertiesField()) {
        const void* record = nullptr;
        if (!ResolveField(viewModel, record) || record == nullptr) {
            return {};
        }
        return BoundValue::At(field->Type(), field->Pointer(record));
    }
    if (property == nullptr) {
        const ViewModelPropertyTable* table = viewModel.PropertyTable();
        property = table != nullptr ? table->Find(name) : nullptr;
    }
    return property != nullptr ? BoundValue::Of(property->get(viewModel)) : BoundValue();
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
