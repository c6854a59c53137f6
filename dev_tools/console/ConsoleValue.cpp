/*
 * Reads console arguments strictly: the whole text must form the value, or the result is empty.
 * The number parsers share ParseNumber, built on std::from_chars, which ignores the locale.
 */
#include "dev_tools/console/ConsoleValue.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Tolv::Dev::Console::Detail {

namespace {

// A leading plus is allowed; nothing may follow the number.
std::string_view Unsigned(std::string_view text) {
    // from_chars accepts a minus but no plus, so the plus is dropped here. "+-5" keeps its plus
    // and is refused instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Unsigned(text);
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // "12abc" stops before the end and fails, as does a number out of T's range.
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> ParseDouble(std::string_view text) {
    auto value = ParseNumber<double>(text);
    // from_chars itself accepts "inf" and "nan".
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    auto value = ParseNumber<float>(text);
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // tolower is undefined for negative char values, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

} // namespace Tolv::Dev::Console::Detail
