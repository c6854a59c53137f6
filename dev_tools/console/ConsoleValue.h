#pragma once
// How the console reads an argument of each value type and shows a value: the same in every
// locale (a dot before decimals; true and false in any letter case for switches). Numbers that
// are not finite ("nan", "inf") are refused: such an amount would be saved and stay for good.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tolv::Dev::Console {

namespace Detail {
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
} // namespace Detail

template <class T>
struct ConsoleValue;

template <>
struct ConsoleValue<std::string> {
    static constexpr const char* NAME = "std::string";
    static std::optional<std::string> Parse(const std::string& text) { return text; }
};
template <>
struct ConsoleValue<double> {
    static constexpr const char* NAME = "double";
    static std::optional<double> Parse(const std::string& text) {
        return Detail::ParseDouble(text);
    }
};
template <>
struct ConsoleValue<float> {
    static constexpr const char* NAME = "float";
    static std::optional<float> Parse(const std::string& text) { return Detail::ParseFloat(text); }
};
template <>
struct ConsoleValue<std::int64_t> {
    static constexpr const char* NAME = "std::int64_t";
    static std::optional<std::int64_t> Parse(const std::string& text) {
        return Detail::ParseInt64(text);
    }
};
template <>
struct ConsoleValue<std::int32_t> {
    static constexpr const char* NAME = "std::int32_t";
    static std::optional<std::int32_t> Parse(const std::string& text) {
        const auto wide = Detail::ParseInt64(text);
        if (!wide || *wide < INT32_MIN || *wide > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*wide);
    }
};
template <>
struct ConsoleValue<bool> {
    static constexpr const char* NAME = "bool";
    static std::optional<bool> Parse(const std::string& text) { return Detail::ParseBool(text); }
};

/// Converts `text` to T into `out`; false when it does not read.
template <class T>
bool ConvertArgument(const std::string& text, std::any& out) {
    auto value = ConsoleValue<T>::Parse(text);
    if (!value) {
        return false;
    }
    out = std::move(*value);
    return true;
}

} // namespace Tolv::Dev::Console
