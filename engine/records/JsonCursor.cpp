#include "engine/records/JsonCursor.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/text/Hex.h"
#include "engine/text/JsonNesting.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the eight bytes from `p` are all plain string characters: printable ASCII other than
// the quote and the backslash. Tested a word at a time (a byte below n sets its top bit in
// (w - n per byte) & ~w), so the common run of a string costs a step per eight bytes.
bool EightPlain(const char* p) {
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const auto below = [](std::uint64_t w, std::uint64_t n) { return (w - ONES * n) & ~w & HIGHS; };
    const std::uint64_t quote = word ^ (ONES * static_cast<unsigned char>('"'));
    const std::uint64_t backslash = word ^ (ONES * static_cast<unsigned char>('\\'));
    return (below(quote, 1) | below(backslash, 1) | below(word, 0x20) | (word & HIGHS)) == 0;
}

} // namespace

bool JsonCursor::Literal(std::string_view word) {
    if (static_cast<std::size_t>(end - at) < word.size() ||
        std::memcmp(at, word.data(), word.size()) != 0) {
        return false;
    }
    at += word.size();
    return true;
}

// At the opening bracket of a container one level deeper than the cursor is: false to decline
// (too deep); `done` when the closing bracket follows at once (then stepped over).
bool JsonCursor::Open(char open, char close, bool& done) {
    if (Peek() != open || depth + 1 > JsonNesting::Constants::MAX_DEPTH) {
        return false;
    }
    ++depth;
    ++at;
    SkipSpace();
    done = at < end && *at == close;
    if (done) {
        ++at;
        --depth;
    }
    return true;
}

// After a member or an element: a comma (`done` false) or the closing bracket (`done`).
bool JsonCursor::Next(char close, bool& done) {
    SkipSpace();
    if (at < end && (*at == ',' || *at == close)) {
        done = *at++ == close;
        if (done) {
            --depth;
        }
        return true;
    }
    return false;
}

bool JsonCursor::Key(std::string& name) {
    if (Peek() != '"' || !String(name)) {
        return false;
    }
    SkipSpace();
    if (at == end || *at != ':') {
        return false;
    }
    ++at;
    return true;
}

bool JsonCursor::Scalar(Document& value) {
    switch (Peek()) {
    case '"': {
        std::string text;
        if (!String(text)) {
            return false;
        }
        value = Document(std::move(text));
        return true;
    }
    case 't':
        value = Document(true);
        return Literal("true");
    case 'f':
        value = Document(false);
        return Literal("false");
    case 'n':
        value = Document(nullptr);
        return Literal("null");
    case '\0':
        return false;
    default:
        return Number(value);
    }
}

bool JsonCursor::Skip(std::string_view& slice) {
    const char first = Peek();
    const char* start = at;
    bool done = false;
    if (first == '{') {
        if (!BeginObject(done)) {
            return false;
        }
        while (!done) {
            if (!Key(scratch) || !Skip() || !NextMember(done)) {
                return false;
            }
        }
    } else if (first == '[') {
        if (!BeginArray(done)) {
            return false;
        }
        while (!done) {
            if (!Skip() || !NextElement(done)) {
                return false;
            }
        }
    } else if (first == '"') {
        if (!String(scratch)) {
            return false;
        }
    } else {
        Document value;
        if (!Scalar(value)) {
            return false;
        }
    }
    slice = std::string_view(start, static_cast<std::size_t>(at - start));
    return true;
}

// One well-formed UTF-8 sequence of two to four bytes starting at `at` (RFC 3629: no overlong
// forms, no surrogates, nothing beyond U+10FFFF), which it steps over.
bool JsonCursor::MultiByte() {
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
bool JsonCursor::Hex4(std::uint32_t& value) {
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

bool JsonCursor::Escape(std::string& text) {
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

bool JsonCursor::String(std::string& text) {
    text.clear();
    if (Peek() != '"') {
        return false;
    }
    ++at; // the opening quote
    const char* run = at;
    while (at < end) {
        while (end - at >= 8 && EightPlain(at)) {
            at += 8;
        }
        if (at == end) {
            break;
        }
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

bool JsonCursor::Number(Document& out) {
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
        // As the document library: unsigned when not negative, signed when negative, a double
        // when the integer does not fit 64 bits.
        if (negative) {
            std::int64_t value = 0;
            const auto [ptr, ec] = std::from_chars(start, at, value);
            if (ec == std::errc{} && ptr == at) {
                out = Document(value);
                return true;
            }
        } else {
            std::uint64_t value = 0;
            const auto [ptr, ec] = std::from_chars(start, at, value);
            if (ec == std::errc{} && ptr == at) {
                out = Document(value);
                return true;
            }
        }
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(start, at, value);
    if (ec != std::errc{} || ptr != at || !std::isfinite(value)) {
        return false; // out of range (or underflowing): the library's parser decides
    }
    out = Document(value);
    return true;
}

} // namespace Engine
