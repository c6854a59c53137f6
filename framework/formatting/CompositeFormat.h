#pragma once
// Composite formatting of texts with numbered placeholders, as screens, binders and the console
// write them: "{index[,alignment][:format]}". The alignment pads the value's text with blanks to
// at least that many characters (on the left for a positive width, on the right for a negative
// one); "{{" and "}}" stand for single braces. Formats of numbers:
//   F or f + digits   fixed point ("f2": 2.5 -> "2.50"; F alone: two decimals)
//   N or n + digits   fixed point with "," between groups of thousands
//   D or d + digits   integers, padded with zeros to that many digits
//   G or g, or none   the shortest text that reads back as the same value
//   a pattern of 0, # and one "."   ("0.##": at most two decimals, no trailing zeros)
// The decimal separator is always "."; formats are ignored for texts and booleans.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Tolv::Framework::Utils {

/// One value to compose: none (an empty text), a boolean ("True" / "False"), a number or a text.
using FormatValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t,
                                 float, double, std::string>;

/// A placeholder that does not parse, or whose index has no value.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class CompositeFormat {
public:
    /// `format` with every placeholder replaced by its value; throws FormatError for a malformed
    /// format or an index past the values.
    static std::string Format(std::string_view format, std::span<const FormatValue> values);
    static std::string Format(std::string_view format, const std::vector<FormatValue>& values) {
        return Format(format, std::span<const FormatValue>(values));
    }

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const FormatValue values[] = {FormatValue(ToValue(args))..., FormatValue()};
        return Format(format, std::span<const FormatValue>(values, sizeof...(Args)));
    }

    /// The text of one value under one format specifier ("" for the plain form).
    static std::string ToText(const FormatValue& value, std::string_view specifier = {});

private:
    template <class T>
    static FormatValue ToValue(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) <= 4) {
            return static_cast<std::int32_t>(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<std::uint64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return value;
        } else if constexpr (std::is_same_v<T, FormatValue>) {
            return value;
        } else {
            return std::string(value);
        }
    }
};

} // namespace Tolv::Framework::Utils
