#include "engine/records/Json.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/records/FloatDigits.h"
#include "engine/records/JsonParser.h"
#include "engine/text/JsonNesting.h"

namespace Engine {

namespace {

const char* KindName(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        return "nothing";
    }
    return "an unknown value";
}

template <class T>
std::string ShortestText(T value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    if (pos + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) {
        return false;
    }
    ++pos;
    return true;
}

} // namespace

namespace Detail {

void ThrowWrongKind(const Json& json, std::string_view expected) {
    throw JsonReadError("expected " + std::string(expected) + ", found " + KindName(json));
}

} // namespace Detail

std::string FloatToText(float value) {
    return ShortestText(value);
}

std::string DoubleToText(double value) {
    return ShortestText(value);
}

namespace {

constexpr std::string_view INFINITY_TEXT = "Infinity";
constexpr std::string_view NEGATIVE_INFINITY_TEXT = "-Infinity";
constexpr std::string_view NAN_TEXT = "NaN";

// JSON numbers cannot hold these (the library would write null, which then fails to read back
// as a number and loses the whole record), so they are written as texts.
std::string_view NonFiniteText(double value) {
    if (std::isnan(value)) {
        return NAN_TEXT;
    }
    return value > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;
}

Json NonFiniteToJson(double value) {
    return Json(NonFiniteText(value));
}

} // namespace

namespace {

// Where a number beyond a double's range stands: the text is read again (only after such a
// failure) with a callback that follows the members and elements down to it.
std::string PathOfOverflow(std::string_view text) {
    struct Level {
        bool array = false;
        long index = -1;
        std::string key;
    };
    std::vector<Level> levels;
    const auto callback = [&levels](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (!levels.empty() && levels.back().array) {
                ++levels.back().index;
            }
            levels.push_back({event == Json::parse_event_t::array_start, -1, {}});
            break;
        case Json::parse_event_t::key:
            levels.back().key = parsed.get<std::string>();
            break;
        case Json::parse_event_t::value:
            // (Also sent for an array or object once it ends: counted at its start already.)
            if (!levels.empty() && levels.back().array && !parsed.is_structured()) {
                ++levels.back().index;
            }
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            levels.pop_back();
            break;
        }
        return true;
    };
    try {
        [[maybe_unused]] const Json partial = Json::parse(text, callback);
    } catch (const Json::exception&) {
        // expected: the same failure, now with the levels leading to it
    }
    // Each outer level's current element was counted when it began; the failing number, in the
    // innermost level, was not.
    std::string path;
    for (const Level& level : levels) {
        if (level.array) {
            const bool innermost = &level == &levels.back();
            path += "[" + std::to_string(level.index + (innermost ? 1 : 0)) + "]";
        } else {
            path += (path.empty() ? "" : ".") + level.key;
        }
    }
    return path;
}

} // namespace

Json ParseJson(std::string_view text) {
    if (std::optional<Json> quick = JsonParser::Parse(text)) {
        return std::move(*quick);
    }
    // Declined: the library's parser builds the document or reports what is wrong with the text.
    // That parser takes a NUL byte for the end of the text ("123" then a zero byte reads as 123),
    // but no JSON text holds one (inside a string it must be escaped), so it is refused here.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        throw Json::parse_error::create(
            101, nul + 1, "syntax error: a NUL byte is not allowed in JSON text", nullptr);
    }
    if (const auto offset = JsonNesting::FindTooDeep(text)) {
        throw Json::parse_error::create(101, *offset + 1,
                                        std::string(JsonNesting::TOO_DEEP_MESSAGE), nullptr);
    }
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& error) {
        // A number beyond a double's range ("1e400"): well-formed, but a value no field can
        // hold, so the usual reader error at its path.
        std::string_view what = error.what();
        const auto quote = what.find('\'');
        const std::string literal(quote == std::string_view::npos
                                      ? std::string_view("")
                                      : what.substr(quote + 1, what.rfind('\'') - quote - 1));
        const std::string reason = "number " + literal + " is out of range";
        const std::string path = PathOfOverflow(text);
        throw path.empty() ? JsonReadError(reason) : JsonReadError(path, reason);
    }
}

Json DoubleToJson(double value) {
    return std::isfinite(value) ? Json(value) : NonFiniteToJson(value);
}

std::optional<double> DoubleFromJson(const Json& json) {
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == INFINITY_TEXT) {
            return std::numeric_limits<double>::infinity();
        }
        if (text == NEGATIVE_INFINITY_TEXT) {
            return -std::numeric_limits<double>::infinity();
        }
        if (text == NAN_TEXT) {
            return std::numeric_limits<double>::quiet_NaN();
        }
    }
    return std::nullopt;
}

namespace {

// The double nearest to a decimal m * 10^e, when both m and 10^e are exact doubles (m below
// 2^53, |e| at most 22): one multiplication or division, rounded once, is then that double.
std::optional<double> ExactDecimal(std::uint64_t digits, int exponent) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits >= (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) {
        return std::nullopt;
    }
    const auto m = static_cast<double>(digits);
    return exponent >= 0 ? m * POWERS[exponent] : m / POWERS[-exponent];
}

// A float's shortest round-trip decimal, as std::to_chars prints it, in parts: its significant
// digits (no leading or trailing zeros; none for zero) and where the decimal point falls after
// the first of them, so that the value is 0.d1d2...dn times 10^point.
struct ShortestDecimal {
    bool negative = false;
    std::array<char, 48> digits{};
    int count = 0;
    int point = 0;
};

ShortestDecimal ShortestDecimalOf(float value) {
    std::array<char, 48> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    ShortestDecimal decimal;
    const char* at = text.data();
    if (*at == '-') {
        decimal.negative = true;
        ++at;
    }
    bool fraction = false;
    for (; at < written.ptr && *at != 'e'; ++at) {
        if (*at == '.') {
            fraction = true;
        } else if (*at == '0' && decimal.count == 0) {
            decimal.point -= fraction ? 1 : 0;
        } else {
            decimal.digits[static_cast<std::size_t>(decimal.count++)] = *at;
            decimal.point += fraction ? 0 : 1;
        }
    }
    if (decimal.count == 0) {
        decimal.point = 0;
        return decimal;
    }
    if (at < written.ptr) {
        ++at;
        int stated = 0;
        std::from_chars(at + (*at == '+' ? 1 : 0), written.ptr, stated);
        decimal.point += stated;
    }
    while (decimal.count > 1 &&
           decimal.digits[static_cast<std::size_t>(decimal.count - 1)] == '0') {
        --decimal.count;
    }
    return decimal;
}

// The double nearest to the float's shortest decimal text prints as that same text.
double ShortestDouble(float value) {
    const ShortestDecimal decimal = ShortestDecimalOf(value);
    // The digits as one integer m and the value as m * 10^exponent, read at once when that is
    // the exact case; anything else is parsed.
    std::uint64_t digits = 0;
    for (int i = 0; i < decimal.count; ++i) {
        digits = digits * 10 +
                 static_cast<std::uint64_t>(decimal.digits[static_cast<std::size_t>(i)] - '0');
    }
    if (decimal.count <= 15) {
        if (const auto exact = ExactDecimal(digits, decimal.point - decimal.count)) {
            return decimal.negative ? -*exact : *exact;
        }
    }
    std::array<char, 48> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0.0;
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

} // namespace

Json FloatToJson(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteToJson(static_cast<double>(value));
    }
    return Json(ShortestDouble(value));
}

// The float's shortest round-trip digits in the document's number form: "0.37", "3.0", "100.0",
// "0.0001", "1e-05", "1.5e+20", "-0.0". These are the digits the document prints for
// FloatToJson(value) but in the rare floats whose double it prints with seventeen digits: both
// texts read back as the same double, so as the same float.
char* FloatNumberText(float value, char* first, char* last) {
    if (char* end = ShortFloatText(value, first)) {
        return end;
    }
    const ShortestDecimal decimal = ShortestDecimalOf(value);
    char* out = first;
    if (decimal.negative) {
        *out++ = '-';
    }
    const int count = decimal.count;
    const int point = decimal.point;
    if (count == 0) {
        return std::copy_n("0.0", 3, out);
    }
    const char* d = decimal.digits.data();
    constexpr int MAX_FIXED = 15; // the document's limits for writing a number without exponent
    constexpr int MIN_FIXED = -4;
    if (count <= point && point <= MAX_FIXED) {
        out = std::copy_n(d, count, out);
        out = std::fill_n(out, point - count, '0');
        return std::copy_n(".0", 2, out);
    }
    if (0 < point && point <= MAX_FIXED) {
        out = std::copy_n(d, point, out);
        *out++ = '.';
        return std::copy_n(d + point, count - point, out);
    }
    if (MIN_FIXED < point && point <= 0) {
        out = std::copy_n("0.", 2, out);
        out = std::fill_n(out, -point, '0');
        return std::copy_n(d, count, out);
    }
    *out++ = d[0];
    if (count > 1) {
        *out++ = '.';
        out = std::copy_n(d + 1, count - 1, out);
    }
    *out++ = 'e';
    int exponent = point - 1;
    *out++ = exponent < 0 ? '-' : '+';
    exponent = exponent < 0 ? -exponent : exponent;
    if (exponent < 10) {
        *out++ = '0';
    }
    return std::to_chars(out, last, exponent).ptr;
}

void WriteFloatText(JsonWriter& writer, float value) {
    if (!std::isfinite(value)) {
        writer.String(NonFiniteText(static_cast<double>(value)));
        return;
    }
    writer.Printed(
        64, [value](char* first, char* last) { return FloatNumberText(value, first, last); });
}

void WriteDoubleText(JsonWriter& writer, double value) {
    if (!std::isfinite(value)) {
        writer.String(NonFiniteText(value));
        return;
    }
    writer.Double(value);
}

namespace Detail {

void WriteDocument(JsonWriter& writer, const Json& json) {
    writer.Raw(json.dump());
}

namespace {

struct Scratch {
    std::string text;
    bool taken = false;
};

thread_local Scratch scratch;

} // namespace

std::string* TakeScratchText() {
    if (scratch.taken) {
        return nullptr;
    }
    scratch.taken = true;
    scratch.text.clear();
    return &scratch.text;
}

void ReturnScratchText(std::string* text) {
    if (text == &scratch.text) {
        scratch.taken = false;
    }
}

} // namespace Detail

std::string DateTimeToText(DateTime value) {
    using namespace std::chrono;
    // Ticks of 100 ns: the resolution of the stored date-time texts.
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto ticks = floor<Ticks>(value.time_since_epoch());
    const auto days = floor<std::chrono::days>(ticks);
    const year_month_day date{sys_days{days}};
    const auto inDay = ticks - days;
    const auto h = duration_cast<hours>(inDay);
    const auto m = duration_cast<minutes>(inDay - h);
    const auto s = duration_cast<seconds>(inDay - h - m);
    auto fraction = (inDay - h - m - s).count();

    std::array<char, 48> buffer{};
    int length = std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02d",
                               static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                               static_cast<unsigned>(date.day()), static_cast<int>(h.count()),
                               static_cast<int>(m.count()), static_cast<int>(s.count()));
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    if (fraction > 0) {
        std::array<char, 8> digits{};
        std::snprintf(digits.data(), digits.size(), "%07lld", static_cast<long long>(fraction));
        std::string fractionText(digits.data(), 7);
        while (!fractionText.empty() && fractionText.back() == '0') {
            fractionText.pop_back();
        }
        text += '.';
        text += fractionText;
    }
    text += 'Z';
    return text;
}

DateTime DateTimeFromText(std::string_view text) {
    using namespace std::chrono;
    const auto fail = [&]() -> JsonReadError {
        return JsonReadError("\"" + std::string(text) + "\" is not an ISO 8601 date-time");
    };
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day)) {
        throw fail();
    }
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, minute)) {
            throw fail();
        }
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, second)) {
                throw fail();
            }
        }
    }
    std::int64_t fractionTicks = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        std::int64_t scale = 1'000'000;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (scale > 0) {
                fractionTicks += (text[pos] - '0') * scale;
                scale /= 10;
            }
            ++pos;
            ++digits;
        }
        if (digits == 0) {
            throw fail();
        }
    }
    minutes offset{0};
    if (pos < text.size()) {
        if (text[pos] == 'Z' || text[pos] == 'z') {
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!ReadDigits(text, pos, 2, offsetHours)) {
                throw fail();
            }
            Expect(text, pos, ':');
            if (pos < text.size() && !ReadDigits(text, pos, 2, offsetMinutes)) {
                throw fail();
            }
            offset = minutes{sign * (offsetHours * 60 + offsetMinutes)};
        }
    }
    if (pos != text.size()) {
        throw fail();
    }
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) {
        throw fail();
    }
    // Ticks of 100 ns span about 29,000 years, so every text of the format fits; the clock's own
    // unit (nanoseconds on this platform) spans only about 1678 to 2262.
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const Ticks instant = Ticks{sys_days{date}.time_since_epoch()} + hours{hour} + minutes{minute} +
                          seconds{second} + Ticks{fractionTicks} - offset;
    constexpr auto earliest = ceil<Ticks>(system_clock::duration::min());
    constexpr auto latest = floor<Ticks>(system_clock::duration::max());
    if (instant < earliest || instant > latest) {
        throw JsonReadError("\"" + std::string(text) +
                            "\" is outside the dates this clock can hold (about 1678 to 2262)");
    }
    return system_clock::time_point{duration_cast<system_clock::duration>(instant)};
}

} // namespace Engine
