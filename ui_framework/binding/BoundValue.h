#pragma once
// A value read through a binding: none, a value owned here (a view model's getter result), or a
// field of a properties record read in place. Readers ask for the exact type they can use.

#include <any>
#include <optional>
#include <typeinfo>

namespace Tolv::UISystem::Binding {

class BoundValue {
public:
    BoundValue() = default;
    /// A value of its own.
    static BoundValue Of(std::any value, std::optional<int> enumNumber = std::nullopt) {
        BoundValue result;
        result.owned = std::move(value);
        result.enumeration = enumNumber;
        return result;
    }
    /// A field read in place; it must outlive this value.
    static BoundValue At(const std::type_info& type, const void* field,
                         std::optional<int> enumNumber = std::nullopt) {
        BoundValue result;
        result.enumeration = enumNumber;
        result.fieldType = &type;
        result.field = field;
        return result;
    }

    bool IsNone() const { return field == nullptr && !owned.has_value(); }
    explicit operator bool() const { return !IsNone(); }
    const std::type_info& Type() const { return field != nullptr ? *fieldType : owned.type(); }
    /// The value when it is exactly a T, else null. The pointer lives as long as this value (a
    /// temporary's ends with its statement).
    template <class T>
    const T* As() const& {
        if (field != nullptr) {
            return *fieldType == typeid(T) ? static_cast<const T*>(field) : nullptr;
        }
        return std::any_cast<T>(&owned);
    }
    template <class T>
    const T* As() const&& = delete;

    /// The value this holds itself (empty for a field read in place, and for none).
    const std::any& Owned() const { return owned; }
    /// The number of a value of an enumeration type; empty for every other type.
    const std::optional<int>& EnumNumber() const { return enumeration; }

private:
    std::any owned;
    std::optional<int> enumeration;
    const std::type_info* fieldType = nullptr;
    const void* field = nullptr;
};

} // namespace Tolv::UISystem::Binding
