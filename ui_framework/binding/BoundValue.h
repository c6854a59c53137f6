#pragma once
// A value read through a binding: none, a value owned here (a view model's getter result), or a
// field of a properties record read in place. Readers ask for the exact type they can use.

#include <any>
#include <typeinfo>

namespace Tolv::UISystem::Binding {

class BoundValue {
public:
    BoundValue() = default;
    /// A value of its own.
    static BoundValue Of(std::any value) {
        BoundValue result;
        result.owned = std::move(value);
        return result;
    }
    /// A field read in place; it must outlive this value.
    static BoundValue At(const std::type_info& type, const void* field) {
        BoundValue result;
        result.fieldType = &type;
        result.field = field;
        return result;
    }

    bool IsNone() const { return field == nullptr && !owned.has_value(); }
    explicit operator bool() const { return !IsNone(); }
    const std::type_info& Type() const { return field != nullptr ? *fieldType : owned.type(); }
    /// The value when it is exactly a T, else null.
    template <class T>
    const T* As() const {
        if (field != nullptr) {
            return *fieldType == typeid(T) ? static_cast<const T*>(field) : nullptr;
        }
        return std::any_cast<T>(&owned);
    }

private:
    std::any owned;
    const std::type_info* fieldType = nullptr;
    const void* field = nullptr;
};

} // namespace Tolv::UISystem::Binding
