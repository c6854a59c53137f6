#pragma once
// The result of running a script function: a value of any type, or none. Reading it as a type
// takes that exact type only (an int parameter does not take a float result); its text form is
// what a text parameter receives from a nested call.

#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/records/Json.h"
#include "framework/script/TolvScriptException.h"

namespace Tolv::Framework::Utils::TolvScript {

// "RandomNumberTolvScriptFunction" for a type, without namespaces.
std::string TypeName(const std::type_info& type);

// The text form of a value: texts as they are, numbers in their shortest form, enumerations by
// member name, objects (or pointers to them) with a ToString() by it, others by their type name.
template <class T>
std::string ToScriptText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        return Engine::FloatToText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Engine::DoubleToText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Engine::EnumToText(value);
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires {
                             *value;
                             value == nullptr;
                         }) {
        return value == nullptr ? std::string() : ToScriptText(*value);
    } else {
        return TypeName(typeid(T));
    }
}

class ScriptResult {
public:
    // No result.
    ScriptResult() = default;

    template <class T>
        requires(!std::same_as<std::decay_t<T>, ScriptResult> &&
                 !std::is_array_v<std::remove_reference_t<T>> &&
                 std::copy_constructible<std::decay_t<T>>)
    ScriptResult(T&& result) // NOLINT: implicit, so functions can `return 2.5f;`
        : value(std::forward<T>(result))
        , toText(&TextOf<std::decay_t<T>>) {}
    ScriptResult(const char* text) : ScriptResult(std::string(text)) {} // NOLINT

    bool HasValue() const { return value.has_value(); }
    const std::type_info& Type() const { return value.type(); }

    template <class T>
    bool Is() const {
        return value.type() == typeid(T);
    }

    // The value when it is exactly a T, else null.
    template <class T>
    const T* TryGet() const {
        return std::any_cast<T>(&value);
    }

    // The value as exactly a T; InvalidCastException for another type or no result.
    template <class T>
    const T& Get() const {
        if (const T* result = TryGet<T>()) {
            return *result;
        }
        throw InvalidCastException("Specified cast is not valid: a result of type " +
                                   (HasValue() ? TypeName(value.type()) : std::string("(none)")) +
                                   " cannot be read as " + TypeName(typeid(T)));
    }

    // The text form; "" for no result.
    std::string ToString() const { return toText ? toText(value) : std::string(); }

private:
    template <class T>
    static std::string TextOf(const std::any& stored) {
        return ToScriptText(*std::any_cast<T>(&stored));
    }

    std::any value;
    std::string (*toText)(const std::any&) = nullptr;
};

} // namespace Tolv::Framework::Utils::TolvScript
