#include "engine/records/JsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "engine/text/Hex.h"
#include "engine/text/JsonNesting.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Recursive descent over the text; every function returns false to decline the whole text.
class Parser {
public:
    explicit Parser(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) {
            return false;
        }
        SkipSpace();
        return at == end;
    }

private:
    void SkipSpace() {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) {
            ++at;
        }
    }

    bool Value(Json& out, std::size_t depth) {
        if (at == end) {
            return false;
        }
        switch (*at) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!String(text)) {
                return false;
            }
            out = Json(std::move(text));
            return true;
        }
        case 't':
            return Literal("true", out, Json(true));
        case 'f':
            return Literal("false", out, Json(false));
        case 'n':
            return Literal("null", out, Json(nullptr));
        default:
            return Number(out);
        }
    }

    bool Literal(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end - at) < word.size() ||
            std::memcmp(at, word.data(), word.size()) != 0) {
            return false;
        }
        at += word.size();
        out = std::move(value);
        return true;
    }

    // After the opening bracket of a container `depth` levels deep: false to decline (too
    // deep); `empty` when the closing bracket follows at once (then stepped over).
    bool Open(std::size_t depth, char close, bool& empty) {
        if (depth > JsonNesting::Constants::MAX_DEPTH) {
            return false;
        }
        ++at;
        SkipSpace();
        empty = at < end && *at == close;
        if (empty) {
            ++at;
        }
        return true;
    }

    // After a member or an element: a comma (`done` false) or the closing bracket (`done`).
    bool Next(char close, bool& done) {
        SkipSpace();
        if (at < end && (*at == ',' || *at == close)) {
            done = *at++ == close;
            return true;
        }
        return false;
    }

    bool Object(Json& out, std::size_t depth) {
        out = Json(Json::value_t::object);
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        bool done = false;
        if (!Open(depth, '}', done)) {
            return false;
        }
        while (!done) {
            SkipSpace();
            std::string key;
            if (at == end || *at != '"' || !String(key)) {
                return false;
            }
            SkipSpace();
            if (at == end || *at != ':') {
                return false;
            }
            ++at;
            SkipSpace();
            // A repeated name keeps its first place and takes the new value, as the library does.
            if (!Value(members[std::move(key)], depth) || !Next('}', done)) {
                return false;
            }
        }
        return true;
    }

    bool Array(Json& out, std::size_t depth) {
        out = Json(Json::value_t::array);
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        bool done = false;
        if (!Open(depth, ']', done)) {
            return false;
        }
        while (!done) {
            SkipSpace();
            items.emplace_back();
            if (!Value(items.back(), depth) || !Next(']', done)) {
                return false;
            }
        }
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes starting at `at` (RFC 3629: no
    // overlong forms, no surrogates, nothing beyond U+10FFFF), which it steps over.
    bool MultiByte() {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(at[i]); };
        const auto continuation = [&](std::ptrdiff_t i, unsigned char low, unsigned char high) {
            return at + i < end && byte(i) >= low && byte(i) <= high;
        };
        const unsigned char lead = byte(0);
        std::ptrdiff_t length = 0;
        bool ok = false;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            ok = continuation(1, 0x80, 0xBF);
        } else if (lead == 0xE0) {
            length = 3;
            ok = continuation(1, 0xA0, 0xBF) && continuation(2, 0x80, 0xBF);
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            length = 3;
            ok = continuation(1, 0x80, 0xBF) && continuation(2, 0x80, 0xBF);
        } else if (lead == 0xED) {
            length = 3;
            ok = continuation(1, 0x80, 0x9F) && continuation(2, 0x80, 0xBF);
        } else if (lead == 0xF0) {
            length = 4;
            ok = continuation(1, 0x90, 0xBF) && continuation(2, 0x80, 0xBF) &&
                 continuation(3, 0x80, 0xBF);
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
            ok = continuation(1, 0x80, 0xBF) && continuation(2, 0x80, 0xBF) &&
                 continuation(3, 0x80, 0xBF);
        } else if (lead == 0xF4) {
            length = 4;
            ok = continuation(1, 0x80, 0x8F) && continuation(2, 0x80, 0xBF) &&
                 continuation(3, 0x80, 0xBF);
        }
        if (ok) {
            at += length;
        }
        return ok;
    }

    // Four hex digits after "\u".
    bool Hex4(std::uint32_t& value) {
        if (end - at < 4) {
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigitValue(at[i]);
            if (digit < 0) {
                return false;
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        at += 4;
        return true;
    }

    bool Escape(std::string& text) {
        ++at; // the backslash
        if (at == end) {
            return false;
        }
        const char c = *at++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text.push_back(c);
            return true;
        case 'b':
            text.push_back('\b');
            return true;
        case 'f':
            text.push_back('\f');
            return true;
        case 'n':
            text.push_back('\n');
            return true;
        case 'r':
            text.push_back('\r');
            return true;
        case 't':
            text.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t unit = 0;
        if (!Hex4(unit) || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            return false; // a low surrogate alone
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end - at < 2 || at[0] != '\\' || at[1] != 'u') {
                return false;
            }
            at += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(text, static_cast<char32_t>(unit));
        return true;
    }

    bool String(std::string& text) {
        ++at; // the opening quote
        const char* run = at;
        while (at < end) {
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"') {
                text.append(run, at);
                ++at;
                return true;
            }
            if (c == '\\') {
                text.append(run, at);
                if (!Escape(text)) {
                    return false;
                }
                run = at;
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                ++at;
            } else if (!MultiByte()) {
                return false;
            }
        }
        return false;
    }

    bool Number(Json& out) {
        const char* start = at;
        const bool negative = *at == '-';
        if (negative) {
            ++at;
        }
        if (at == end) {
            return false;
        }
        if (*at == '0') {
            ++at;
        } else if (*at >= '1' && *at <= '9') {
            while (at < end && IsDigit(*at)) {
                ++at;
            }
        } else {
            return false;
        }
        bool integer = true;
        if (at < end && *at == '.') {
            integer = false;
            ++at;
            if (at == end || !IsDigit(*at)) {
                return false;
            }
            while (at < end && IsDigit(*at)) {
                ++at;
            }
        }
        if (at < end && (*at == 'e' || *at == 'E')) {
            integer = false;
            ++at;
            if (at < end && (*at == '+' || *at == '-')) {
                ++at;
            }
            if (at == end || !IsDigit(*at)) {
                return false;
            }
            while (at < end && IsDigit(*at)) {
                ++at;
            }
        }
        if (integer) {
            // As the library: unsigned when not negative, signed when negative, a double when
            // the integer does not fit 64 bits.
            if (negative) {
                std::int64_t value = 0;
                const auto [ptr, ec] = std::from_chars(start, at, value);
                if (ec == std::errc{} && ptr == at) {
                    out = Json(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                const auto [ptr, ec] = std::from_chars(start, at, value);
                if (ec == std::errc{} && ptr == at) {
                    out = Json(value);
                    return true;
                }
            }
        }
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(start, at, value);
        if (ec != std::errc{} || ptr != at || !std::isfinite(value)) {
            return false; // out of range (or underflowing): the library's parser decides
        }
        out = Json(value);
        return true;
    }

    const char* at;
    const char* end;
};

} // namespace

std::optional<Json> JsonParser::Parse(std::string_view text) {
    Json document;
    Parser parser(text);
    if (!parser.Document(document)) {
        return std::nullopt;
    }
    return document;
}

} // namespace Engine
