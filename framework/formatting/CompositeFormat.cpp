/*
 * Builds a text from a format and a list of values in one left-to-right pass. Format copies
 * literal characters, parses each placeholder into an index, a width and a specifier, and hands
 * the chosen value to ToText, which goes through NumberText for a number with a specifier and
 * through PlainText otherwise. NumberText tries the standard letters first and treats every other
 * specifier as a digit pattern. The helpers share no state: the parsing ones advance a position
 * owned by Format, so the order of their calls follows the placeholder's grammar.
 */
#include "framework/formatting/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace Tolv::Framework::Utils {

namespace {

// A float arrives widened to double and is narrowed again first: 0.1f then gives "0.1" instead of
// the long digits of its double value.
std::string Shortest(double value, bool single) {
    char buffer[64];
    std::to_chars_result result =
        single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
               : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Fixed(double value, int decimals) {
    // The largest double has 309 integer digits, so 400 characters also leave room for a sign, the
    // point and some 89 decimals. A request that does not fit gets the shortest form instead.
    char buffer[400];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        return Shortest(value, false);
    }
    std::string text(buffer, result.ptr);
    // "-0.00": a negative value that rounds to zero reads as zero.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

// Puts "," between groups of three digits of the integer part of a fixed text.
std::string Grouped(const std::string& text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos) {
        end = text.size();
    }
    std::string result = text.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        result += text[i];
        const std::size_t left = end - i - 1;
        // A comma follows a digit when a multiple of three digits is still to come: in "1234567"
        // six are left after the 1 and three after the 4, giving "1,234,567". The test for zero
        // keeps a comma off the end.
        if (left > 0 && left % 3 == 0) {
            result += ',';
        }
    }
    return result + text.substr(end);
}

bool IsNumber(const FormatValue& value) {
    return !std::holds_alternative<std::monostate>(value) && !std::holds_alternative<bool>(value) &&
           !std::holds_alternative<std::string>(value);
}

bool IsInteger(const FormatValue& value) {
    return std::holds_alternative<std::int32_t>(value) ||
           std::holds_alternative<std::int64_t>(value) ||
           std::holds_alternative<std::uint64_t>(value);
}

// Integers beyond 2^53 may be rounded here, which is why the D format takes its digits from
// IntegerText instead.
double AsDouble(const FormatValue& value) {
    return std::visit(
        [](const auto& v) -> double {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
                return static_cast<double>(v);
            } else {
                return 0.0;
            }
        },
        value);
}

// Expects one of the three integer types; the last std::get throws std::bad_variant_access for
// anything else, so callers establish the type first.
std::string IntegerText(const FormatValue& value) {
    if (const auto* u = std::get_if<std::uint64_t>(&value)) {
        return std::to_string(*u);
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*i);
    }
    return std::to_string(std::get<std::int32_t>(value));
}

std::string PlainText(const FormatValue& value) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, float>) {
                return Shortest(v, true);
            } else if constexpr (std::is_same_v<V, double>) {
                return Shortest(v, false);
            } else {
                return IntegerText(value);
            }
        },
        value);
}

// A digit count after a standard format letter ("f2" -> 2), or `fallback` when none is given.
bool ReadPrecision(std::string_view digits, int fallback, int& precision) {
    if (digits.empty()) {
        precision = fallback;
        return true;
    }
    precision = 0;
    for (char c : digits) {
        // The limit is tested before the next digit is added, so "999" is accepted and "1000" is
        // refused. A refusal makes NumberText read the whole specifier as a pattern.
        if (c < '0' || c > '9' || precision > 99) {
            return false;
        }
        precision = precision * 10 + (c - '0');
    }
    return true;
}

// A pattern of "0" and "#" with at most one "." (and "," in the integer part for grouping).
std::string Pattern(double value, std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    int minIntegerDigits = 0;
    bool grouping = false;
    for (char c : integerPart) {
        minIntegerDigits += c == '0' ? 1 : 0;
        grouping = grouping || c == ',';
    }
    int minDecimals = 0;
    int maxDecimals = 0;
    for (char c : fractionPart) {
        if (c == '0') {
            // A "0" also makes the places before it mandatory: "0.0#" needs one decimal and allows
            // two, while "0.#0" needs both.
            minDecimals = maxDecimals + 1;
        }
        if (c == '0' || c == '#') {
            ++maxDecimals;
        }
    }
    // Rounding happens once, at the longest fraction allowed; afterwards only zeros are trimmed.
    // With "0.##", 2.5 becomes "2.50" and then "2.5".
    std::string text = Fixed(value, maxDecimals);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        text.erase(0, 1);
    }
    std::size_t dot = text.find('.');
    std::string integer = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    // Leading zeros beyond what the pattern asks for go ("#" shows nothing for a zero).
    std::size_t firstDigit = 0;
    // With no "0" in the integer part even a lone zero goes, so "#.##" shows 0.5 as ".5".
    while (firstDigit < integer.size() && integer[firstDigit] == '0' &&
           static_cast<int>(integer.size() - firstDigit) > minIntegerDigits) {
        ++firstDigit;
    }
    integer.erase(0, firstDigit);
    while (static_cast<int>(integer.size()) < minIntegerDigits) {
        integer.insert(integer.begin(), '0');
    }
    // Grouping comes after the zero padding so that the added zeros are grouped too: "0,000" shows
    // 7 as "0,007".
    if (grouping) {
        integer = Grouped(integer);
    }
    std::string result = (negative ? "-" : "") + integer;
    if (!fraction.empty()) {
        result += "." + fraction;
    }
    return result;
}

// Needs a specifier of at least one character, which ToText ensures. Without digits the precision
// is 0 for D and 2 for the other letters; G accepts digits but its result does not depend on them.
std::string NumberText(const FormatValue& value, std::string_view specifier) {
    const char kind = specifier[0];
    const std::string_view rest = specifier.substr(1);
    int precision = 0;
    const bool standard = std::string_view("FfNnDdGg").find(kind) != std::string_view::npos &&
                          ReadPrecision(rest, kind == 'D' || kind == 'd' ? 0 : 2, precision);
    if (!standard) {
        return Pattern(AsDouble(value), specifier);
    }
    switch (kind) {
    case 'F':
    case 'f':
        return Fixed(AsDouble(value), precision);
    case 'N':
    case 'n':
        return Grouped(Fixed(AsDouble(value), precision));
    case 'D':
    case 'd': {
        // A float or double under D keeps its plain text, without padding.
        if (!IsInteger(value)) {
            return PlainText(value);
        }
        std::string digits = IntegerText(value);
        // The sign is set aside so that zeros land behind it and do not count it: "D4" shows -7 as
        // "-0007".
        const bool negative = digits[0] == '-';
        if (negative) {
            digits.erase(0, 1);
        }
        while (static_cast<int>(digits.size()) < precision) {
            digits.insert(digits.begin(), '0');
        }
        return (negative ? "-" : "") + digits;
    }
    default:
        return PlainText(value);
    }
}

int ReadIndex(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Checked before multiplying, so the value stays near ten million at most and cannot
        // overflow int. Widths are read through here too and share the limit.
        if (value > 1000000) {
            throw FormatError("format index too large");
        }
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == start) {
        throw FormatError("format placeholder without an index");
    }
    return value;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
}

} // namespace

std::string CompositeFormat::ToText(const FormatValue& value, std::string_view specifier) {
    if (specifier.empty() || !IsNumber(value)) {
        return PlainText(value);
    }
    return NumberText(value, specifier);
}

// Values are appended without being scanned again, so braces inside a text value stay as they are.
// For example "{0,6:f2}" with 2.5 yields index 0, width 6 and specifier "f2"; the text "2.50" then
// gets two blanks in front.
std::string CompositeFormat::Format(std::string_view format, std::span<const FormatValue> values) {
    std::string result;
    result.reserve(format.size() + 16);
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                result += '}';
                at += 2;
                continue;
            }
            throw FormatError("unmatched '}' in format");
        }
        if (c != '{') {
            result += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            result += '{';
            at += 2;
            continue;
        }
        ++at;
        SkipBlanks(format, at);
        const int index = ReadIndex(format, at);
        SkipBlanks(format, at);
        int width = 0;
        bool left = false;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipBlanks(format, at);
            // The minus is consumed here because ReadIndex accepts digits only; it selects the
            // side of the padding, and the width itself stays positive.
            if (at < format.size() && format[at] == '-') {
                left = true;
                ++at;
            }
            width = ReadIndex(format, at);
            SkipBlanks(format, at);
        }
        std::string_view specifier;
        if (at < format.size() && format[at] == ':') {
            const std::size_t start = ++at;
            // The first "}" ends the specifier, so "}}" is no escape in here: "{0:f2}}}" is a
            // placeholder followed by one literal brace. Blanks inside the specifier are kept.
            while (at < format.size() && format[at] != '}') {
                if (format[at] == '{') {
                    throw FormatError("'{' inside a format specifier");
                }
                ++at;
            }
            specifier = format.substr(start, at - start);
        }
        if (at >= format.size() || format[at] != '}') {
            throw FormatError("unterminated format placeholder");
        }
        ++at;
        // Looked up only once the placeholder has parsed completely, so a syntax error is reported
        // before a missing value.
        if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
            throw FormatError("format index " + std::to_string(index) + " has no value");
        }
        std::string text = ToText(values[static_cast<std::size_t>(index)], specifier);
        // Comparing first keeps the unsigned subtraction from wrapping. A text longer than the
        // width is left whole, never cut.
        const std::size_t pad =
            static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
        if (!left) {
            result.append(pad, ' ');
        }
        result += text;
        if (left) {
            result.append(pad, ' ');
        }
    }
    return result;
}

} // namespace Tolv::Framework::Utils
