#pragma once

#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tolv::Framework::Utils {

namespace LogTextDetail {

template <class T>
concept StringLike =
    std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;

template <class T>
concept HasToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string_view>;
};

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& value) {
    typename T::element_type;
    { static_cast<bool>(value) };
    { *value };
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

} // namespace LogTextDetail

/// The text form of a value in a log line. Strings as they are; nothing (nullptr, an empty
/// pointer or optional) as an empty text; a value with a `ToString(value)` found by lookup (an
/// enumeration that names its members, say) through it; otherwise what `operator<<` writes;
/// other enumerations as their number; floating-point numbers in their shortest round-trip form.
template <class T>
std::string ToLogText(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value == nullptr ? std::string() : std::string(value);
    } else if constexpr (LogTextDetail::StringLike<T>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return std::string(buffer, result.ptr);
    } else if constexpr (LogTextDetail::IsOptional<T>::value) {
        return value ? ToLogText(*value) : std::string();
    } else if constexpr (LogTextDetail::HasToString<T>) {
        return std::string(std::string_view(ToString(value)));
    } else if constexpr (LogTextDetail::PointerLike<T>) {
        if (!value) {
            return {};
        }
        using Pointee = std::remove_cvref_t<decltype(*value)>;
        if constexpr (LogTextDetail::Streamable<Pointee> || LogTextDetail::HasToString<Pointee> ||
                      LogTextDetail::StringLike<Pointee>) {
            return ToLogText(*value);
        } else {
            std::ostringstream out;
            out << static_cast<const void*>(std::addressof(*value));
            return std::move(out).str();
        }
    } else if constexpr (LogTextDetail::Streamable<T> && !std::is_pointer_v<T>) {
        std::ostringstream out;
        out << value;
        return std::move(out).str();
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        static_assert(LogTextDetail::Streamable<T>,
                      "a logged value needs a ToString(value) or an operator<<");
        return {};
    }
}

} // namespace Tolv::Framework::Utils
