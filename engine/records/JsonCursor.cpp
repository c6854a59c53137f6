#include "engine/records/JsonCursor.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/records/PlainText.h"
#include "engine/text/Hex.h"
#include "engine/text/JsonNesting.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How many of the sixteen bytes from `p` are plain text before the first that is not (as
// PlainBytes): 16 when all are. With SSE2 in one test of all sixteen, else a word test per eight.
[[gnu::always_inline]] inline std::size_t PlainBytes16(const char* p) {
#if defined(__SSE2__)
    const __m128i marks = SpecialBytes16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(marks)) | (1U << 16);
    return static_cast<std::size_t>(std::countr_zero(found));
#else
    const std::size_t plain = PlainBytes(p);
    return plain < 8 ? plain : plain + PlainBytes(p + 8);
#endif
}

// Most member names are plain and shorter than sixteen bytes ("Position", "value"): where the
// bytes after the opening quote at `at`, up to the first that is not a plain string character,
// are fewer than sixteen and that one is the closing quote, the string is found with one test of
// sixteen bytes. Its length, quotes included; 0 where it is not such a string (then it is
// scanned).
[[gnu::always_inline]] inline std::size_t ShortPlainString(const char* at, const char* end) {
    constexpr std::ptrdiff_t SHORT_NAME = 16;
    if (end - at <= SHORT_NAME) {
        return 0;
    }
    const std::size_t plain = PlainBytes16(at + 1);
    if (plain < static_cast<std::size_t>(SHORT_NAME) && at[1 + plain] == '"') {
        return plain + 2;
    }
    return 0;
}

// How many of the bytes from `p` (at most to `end`) are decimal digits before the first that is
// not: sixteen at a time with SSE2 while that many bytes are left, then byte by byte.
[[gnu::always_inline]] inline std::size_t DigitRun(const char* p, const char* end) {
    const char* q = p;
#if defined(__SSE2__)
    while (end - q >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8('0' - 1)),
                                             _mm_cmplt_epi8(block, _mm_set1_epi8('9' + 1)));
        const auto found = ~static_cast<unsigned>(_mm_movemask_epi8(digits)) | (1U << 16);
        const auto run = static_cast<std::size_t>(std::countr_zero(found));
        q += run;
        if (run < 16) {
            return static_cast<std::size_t>(q - p);
        }
    }
#endif
    while (q < end && *q >= '0' && *q <= '9') {
        ++q;
    }
    return static_cast<std::size_t>(q - p);
}

// Steps `p` over a number's text by JSON's grammar (an optional minus, an integer part without
// leading zeros, an optional fraction and exponent), telling whether it has a fraction or an
// exponent (`integer` false) and an exponent; false where the text breaks the grammar, with `p`
// where it does.
[[gnu::always_inline]] inline bool ScanNumberText(const char*& p, const char* end, bool& integer,
                                                  bool& exponent) {
    if (p < end && *p == '-') {
        ++p;
    }
    if (p == end) {
        return false;
    }
    if (*p == '0') {
        ++p;
    } else if (*p >= '1' && *p <= '9') {
        p += DigitRun(p, end);
    } else {
        return false;
    }
    integer = true;
    exponent = false;
    if (p < end && *p == '.') {
        integer = false;
        ++p;
        if (p == end || !IsDigit(*p)) {
            return false;
        }
        p += DigitRun(p, end);
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        integer = false;
        exponent = true;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) {
            ++p;
        }
        if (p == end || !IsDigit(*p)) {
            return false;
        }
        p += DigitRun(p, end);
    }
    return true;
}

// Without an exponent, a number of at most this many characters is far inside a double's range
// (and cannot underflow).
constexpr std::ptrdiff_t SURELY_IN_RANGE = 300;

// A number's digits and power of ten turn into its double in one exact step where both are exact
// doubles (below 2^53, at most 10^22): one multiplication or division, rounded once, is then the
// correctly rounded value from_chars gives.
constexpr int MAX_DIGITS = 19; // any 19 digits fit 64 bits
constexpr int MAX_EXPONENT_TEXT = 1000;

// The double of significant digits times a power of ten, in that one exact step; false where the
// digits or the power are not exact doubles.
bool ExactParts(bool negative, std::uint64_t digits, int exponent, double& value) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int MAX_POWER = 22;
    if (digits > (std::uint64_t{1} << 53) || exponent < -MAX_POWER || exponent > MAX_POWER) {
        return false;
    }
    const auto whole = static_cast<double>(digits);
    const double magnitude = exponent < 0 ? whole / POWERS[-exponent] : whole * POWERS[exponent];
    value = negative ? -magnitude : magnitude;
    return true;
}

// An integer's text read whole as the integer type `Whole`, handed to `take`; false (nothing
// handed) when it is not all digits of one that fits.
template <class Whole, class Take>
bool ReadWhole(const char* start, const char* stop, Take& take) {
    Whole whole = 0;
    const auto [ptr, ec] = std::from_chars(start, stop, whole);
    if (ec != std::errc{} || ptr != stop) {
        return false;
    }
    take(whole);
    return true;
}

// An integer's text read as the document library reads it: signed when negative, unsigned when
// not, handed to `take`; false (nothing handed) when it does not fit 64 bits, which leaves it to
// be read as a double.
template <class Take>
bool ReadInteger(const char* start, const char* stop, Take take) {
    return *start == '-' ? ReadWhole<std::int64_t>(start, stop, take)
                         : ReadWhole<std::uint64_t>(start, stop, take);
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

bool JsonCursor::Colon() {
    SkipSpace();
    if (at == end || *at != ':') {
        return false;
    }
    ++at;
    return true;
}

bool JsonCursor::Key(std::string& name) {
    return Peek() == '"' && String(name) && Colon();
}

bool JsonCursor::Key(std::string_view& name) {
    if (Peek() != '"') {
        return false;
    }
    const char* open = at;
    if (const std::size_t plain = ShortPlainString(at, end); plain != 0) {
        escaped = false;
        name = std::string_view(at + 1, plain - 2);
        at += plain;
        return Colon();
    }
    if (!Scan(nullptr)) {
        return false;
    }
    if (escaped) {
        at = open; // decoded again, into the cursor's copy
        if (!String(scratch)) {
            return false;
        }
        name = scratch;
    } else {
        name = std::string_view(open + 1, static_cast<std::size_t>(at - open - 2));
    }
    return Colon();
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
    // One loop over the value with the cursor's place in a local pointer: the common tokens of a
    // saved record (short plain names and texts, short numbers, no spaces) are stepped over in
    // place, and only what they do not cover (escapes, UTF-8, long or exponent numbers) goes
    // through the cursor's own steps, which check it exactly as they always did.
    const char* p = at;
    // The writer prints no spaces: a byte above ' ' ends the spaces at once.
    const auto spaces = [&p, this] {
        if (p < end && static_cast<unsigned char>(*p) <= ' ') {
            while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
                ++p;
            }
        }
    };
    const auto fail = [&p, this] {
        at = p;
        return false;
    };
    // A string at `p` (its opening quote), stepped over: a plain one sixteen bytes at a time in
    // place while that many are left, any other through Scan.
    const auto string = [&p, this] {
        const char* open = p;
        if (const std::size_t plain = ShortPlainString(p, end); plain != 0) {
            p += plain;
            return true;
        }
        const char* q = p + 1;
        while (end - q > 16) {
            const std::size_t plain = PlainBytes16(q);
            q += plain;
            if (plain < 16) {
                if (*q == '"') {
                    p = q + 1;
                    return true;
                }
                break;
            }
        }
        at = open;
        const bool read = Scan(nullptr);
        p = at;
        return read;
    };
    // A member's name at `p` and its colon, and the spaces after them.
    const auto name = [&] {
        if (p == end || *p != '"' || !string()) {
            return false;
        }
        spaces();
        if (p == end || *p != ':') {
            return false;
        }
        ++p;
        spaces();
        return true;
    };
    const auto literal = [&p, this](std::string_view word) {
        if (static_cast<std::size_t>(end - p) < word.size() ||
            std::memcmp(p, word.data(), word.size()) != 0) {
            return false;
        }
        p += word.size();
        return true;
    };
    // A number at `p`: most are short, with no exponent, and far inside a double's range, so
    // checking their grammar is all there is to do; the others go through SkipNumber.
    const auto number = [&p, this] {
        const char* q = p;
        bool integer = true;
        bool exponent = false;
        if (ScanNumberText(q, end, integer, exponent) && !exponent && q - p <= SURELY_IN_RANGE) {
            p = q;
            return true;
        }
        at = p;
        const bool read = SkipNumber();
        p = at;
        return read;
    };
    const auto scalar = [&](char lead) {
        switch (lead) {
        case '"':
            return string();
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        case '\0':
            return false;
        default:
            return number();
        }
    };
    spaces();
    const char* const start = p;
    const char first = p < end ? *p : '\0';
    if (first != '{' && first != '[') {
        if (!scalar(first)) {
            return fail();
        }
        at = p;
        slice = std::string_view(start, static_cast<std::size_t>(p - start));
        return true;
    }
    // Containers are walked without a call per level: whether each open level is an object is
    // kept a bit per level, and no more levels are opened than the nesting limit leaves room for
    // below the cursor's own depth (as Open refuses a level deeper than the limit).
    constexpr std::size_t MAX_DEPTH = JsonNesting::Constants::MAX_DEPTH;
    constexpr std::size_t WORD = 64;
    const std::size_t room = depth < MAX_DEPTH ? MAX_DEPTH - depth : 0;
    // Each word is cleared as its first level opens, and each level's bit written as it opens,
    // before it is read.
    std::uint64_t objects[MAX_DEPTH / WORD + 1];
    std::size_t open = 0; // the levels this value opened and has not closed
    const auto isObject = [&] {
        return ((objects[(open - 1) / WORD] >> ((open - 1) % WORD)) & 1U) != 0;
    };
    while (true) {
        // At a value, past its spaces.
        const char c = p < end ? *p : '\0';
        if (c == '{' || c == '[') {
            if (open >= room) {
                return fail();
            }
            ++p;
            spaces();
            if (p < end && *p == (c == '{' ? '}' : ']')) {
                ++p; // an empty container: a whole value
            } else {
                if (open % WORD == 0) {
                    objects[open / WORD] = 0;
                }
                const std::uint64_t bit = std::uint64_t{1} << (open % WORD);
                if (c == '{') {
                    objects[open / WORD] |= bit;
                } else {
                    objects[open / WORD] &= ~bit;
                }
                ++open;
                if (c == '{' && !name()) {
                    return fail();
                }
                continue;
            }
        } else if (!scalar(c)) {
            return fail();
        }
        // After a value: the next member or element, or the close of its level and those around.
        while (true) {
            if (open == 0) {
                at = p;
                slice = std::string_view(start, static_cast<std::size_t>(p - start));
                return true;
            }
            spaces();
            const bool object = isObject();
            if (p < end && *p == ',') {
                ++p;
                spaces();
                if (object && !name()) {
                    return fail();
                }
                break;
            }
            if (p < end && *p == (object ? '}' : ']')) {
                ++p;
                --open;
                continue;
            }
            return fail();
        }
    }
}

std::shared_ptr<const std::string> JsonCursor::Keep(std::string_view& slice) {
    if (!kept) {
        kept = std::make_shared<const std::string>(begin, end);
    }
    slice = std::string_view(kept->data() + (slice.data() - begin), slice.size());
    return kept;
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

bool JsonCursor::Escape(std::string* text) {
    ++at; // the backslash
    if (at == end) {
        return false;
    }
    const char c = *at++;
    char decoded = c;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        break;
    case 'b':
        decoded = '\b';
        break;
    case 'f':
        decoded = '\f';
        break;
    case 'n':
        decoded = '\n';
        break;
    case 'r':
        decoded = '\r';
        break;
    case 't':
        decoded = '\t';
        break;
    case 'u':
        return Unicode(text);
    default:
        return false;
    }
    if (text != nullptr) {
        text->push_back(decoded);
    }
    return true;
}

// The four hex digits after "\u" (and the low half after a high surrogate's).
bool JsonCursor::Unicode(std::string* text) {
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
    if (text != nullptr) {
        AppendUtf8(*text, static_cast<char32_t>(unit));
    }
    return true;
}

bool JsonCursor::String(std::string& text) {
    text.clear();
    return Peek() == '"' && Scan(&text);
}

bool JsonCursor::Scan(std::string* text) {
    escaped = false;
    ++at; // the opening quote
    const char* run = at;
    while (at < end) {
        while (end - at >= 16) {
            const std::size_t plain = PlainBytes16(at);
            at += plain;
            if (plain < 16) {
                break;
            }
        }
        while (end - at >= 8 && end - at < 16) { // the tail, unless a mark stopped the run
            const std::size_t plain = PlainBytes(at);
            at += plain;
            if (plain < 8) {
                break;
            }
        }
        if (at == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*at);
        if (c == '"') {
            if (text != nullptr) {
                text->append(run, at);
            }
            ++at;
            return true;
        }
        if (c == '\\') {
            escaped = true;
            if (text != nullptr) {
                text->append(run, at);
            }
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

bool JsonCursor::NumberText(const char*& start, bool& integer, bool& exponent) {
    start = at;
    return ScanNumberText(at, end, integer, exponent);
}

bool JsonCursor::Number(Document& out) {
    const char* start = nullptr;
    bool integer = true;
    bool exponent = false;
    if (!NumberText(start, integer, exponent)) {
        return false;
    }
    if (integer && ReadInteger(start, at, [&](auto whole) { out = Document(whole); })) {
        return true;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(start, at, value);
    if (ec != std::errc{} || ptr != at || !std::isfinite(value)) {
        return false; // out of range (or underflowing): the library's parser decides
    }
    out = Document(value);
    return true;
}

bool JsonCursor::Number(double& value) {
    const char first = Peek();
    if (first != '-' && !IsDigit(first)) {
        return false;
    }
    // Most numbers are read in the one scan that checks them: an integer of at most nineteen
    // digits, or a number whose digits and power of ten are exact doubles (ExactParts). The
    // others (integers too long for that, numbers of more digits or a larger power) are scanned
    // again below: as a 64-bit integer, or by the library's correctly rounding parser.
    if (QuickNumber(value)) {
        return true;
    }
    const char* start = nullptr;
    bool integer = true;
    bool exponent = false;
    if (!NumberText(start, integer, exponent)) {
        return false;
    }
    if (integer &&
        ReadInteger(start, at, [&](auto whole) { value = static_cast<double>(whole); })) {
        return true;
    }
    const auto [ptr, ec] = std::from_chars(start, at, value);
    return ec == std::errc{} && ptr == at && std::isfinite(value);
}

bool JsonCursor::QuickNumber(double& value) {
    const char* p = at;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    // The digits are summed without a test per digit of whether they still fit: how many are
    // significant follows from where they stand (an integer part other than "0" has no leading
    // zeros; after "0." the fraction's leading zeros are not significant), and only numbers of
    // at most MAX_DIGITS significant digits (which fit 64 bits) are taken. The others, whose sum
    // may have overflowed, are left to the exact steps.
    std::uint64_t digits = 0;
    const auto take = [&](const char* from) {
        const char* q = from;
        for (; q < end && IsDigit(*q); ++q) {
            digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
        }
        return q;
    };
    if (p == end) {
        return false;
    }
    std::ptrdiff_t significant = 0;
    if (*p == '0') {
        ++p;
    } else if (*p >= '1' && *p <= '9') {
        const char* whole = p;
        p = take(p);
        significant = p - whole;
    } else {
        return false;
    }
    bool integer = true;
    int exponent = 0;
    if (p < end && *p == '.') {
        integer = false;
        ++p;
        if (p == end || !IsDigit(*p)) {
            return false;
        }
        const char* fraction = p;
        p = take(p);
        if (p - fraction > MAX_EXPONENT_TEXT) {
            return false; // a power of ten far from an exact one, whatever the exponent says
        }
        exponent = -static_cast<int>(p - fraction);
        if (significant == 0) {
            const char* first = fraction;
            while (first < p && *first == '0') {
                ++first;
            }
            significant = p - first;
        } else {
            significant += p - fraction;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        integer = false;
        ++p;
        const bool below = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-')) {
            ++p;
        }
        if (p == end || !IsDigit(*p)) {
            return false;
        }
        int written = 0;
        for (; p < end && IsDigit(*p); ++p) {
            if (written <= MAX_EXPONENT_TEXT) {
                written = written * 10 + (*p - '0');
            }
        }
        if (written > MAX_EXPONENT_TEXT) {
            return false;
        }
        exponent += below ? -written : written;
    }
    if (significant > MAX_DIGITS) {
        return false; // more significant digits than 64 bits hold for sure
    }
    if (integer) {
        // As the integer a document holds: signed when negative (so "-0" is 0), unsigned when not.
        constexpr std::uint64_t MOST_NEGATIVE = std::uint64_t{1} << 63;
        if (!negative) {
            value = static_cast<double>(digits);
        } else if (digits <= MOST_NEGATIVE) {
            value = static_cast<double>(static_cast<std::int64_t>(0 - digits));
        } else {
            return false;
        }
    } else if (!ExactParts(negative, digits, exponent, value)) {
        return false;
    }
    at = p;
    return true;
}

bool JsonCursor::SkipNumber() {
    // Without an exponent, a number of at most SURELY_IN_RANGE characters is far inside a
    // double's range (and cannot underflow): only a longer one, or one with an exponent, is
    // converted to be checked.
    const char* from = at;
    const char* start = nullptr;
    bool integer = true;
    bool exponent = false;
    if (!NumberText(start, integer, exponent)) {
        return false;
    }
    if (!exponent && at - start <= SURELY_IN_RANGE) {
        return true;
    }
    at = from;
    Document value;
    return Number(value);
}

} // namespace Engine
