#include "engine/records/JsonWriter.h"

#include "engine/records/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <nlohmann/detail/conversions/to_chars.hpp>

namespace Engine {

namespace {

// The length of the well-formed UTF-8 sequence at `at` (a lead byte of 0x80 or more), or 0 when
// it is not one: no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const auto continuation = [&](std::size_t i, unsigned char low, unsigned char high) {
        return at + i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) &&
                       continuation(3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

// Whether none of the eight bytes at `at` needs a look of its own: no control character, quote,
// backslash or byte of a multi-byte UTF-8 sequence.
bool IsPlainWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
    // A byte below 0x20 (exact once no byte has its high bit set, which is checked too).
    const std::uint64_t control = (word - ONES * 0x20) & ~word;
    const auto zeroByte = [](std::uint64_t v) { return (v - ONES) & ~v; };
    const std::uint64_t quote = zeroByte(word ^ (ONES * '"'));
    const std::uint64_t backslash = zeroByte(word ^ (ONES * '\\'));
    return ((control | quote | backslash | word) & HIGHS) == 0;
}

// Whether the whole text is copied as it is between its quotes: looked at eight bytes at a time,
// the last eight again where the length is no multiple of eight, and a short text padded with
// spaces (which are plain) to eight.
bool IsPlainText(std::string_view text) {
    const std::size_t size = text.size();
    if (size < 8) {
        char word[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        if (size != 0) {
            std::memcpy(word, text.data(), size);
        }
        return IsPlainWord(word);
    }
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        if (!IsPlainWord(text.data() + i)) {
            return false;
        }
    }
    return i == size || IsPlainWord(text.data() + size - 8);
}

// Appends `before` (0 for none), the text between quotes and `after` (0 for none).
void AppendQuoted(std::string& out, char before, std::string_view text, char after) {
    if (before != 0) {
        out.push_back(before);
    }
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    if (after != 0) {
        out.push_back(after);
    }
}

} // namespace

JsonPrintedKey::JsonPrintedKey(std::string_view name) : text(",") {
    JsonWriter writer(text);
    writer.Key(name);
}

void JsonWriter::Key(std::string_view name) {
    if (IsPlainText(name)) {
        AppendQuoted(out, first ? '\0' : ',', name, ':');
        first = true;
        return;
    }
    if (!first) {
        out.push_back(',');
    }
    Escaped(name);
    out.push_back(':');
    first = true;
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) {
        Literal("null");
        return;
    }
    BeforeValue();
    // The document library's own number printer, so both print the same digits.
    std::array<char, 64> digits{};
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), end);
}

void JsonWriter::String(std::string_view text) {
    if (IsPlainText(text)) {
        AppendQuoted(out, first ? '\0' : ',', text, '\0');
        first = false;
        return;
    }
    BeforeValue();
    Escaped(text);
}

void JsonWriter::Raw(std::string_view text) {
    BeforeValue();
    out.append(text);
}

void JsonWriter::Escaped(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plain = 0; // start of the run of bytes copied as they are
    for (std::size_t i = 0; i < text.size();) {
        // Eight plain bytes at a time: ids, names and keys are mostly ASCII without escapes.
        if (i + 8 <= text.size() && IsPlainWord(text.data() + i)) {
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // The document's own error, word for word.
                [[maybe_unused]] const std::string thrown = Json(std::string(text)).dump();
            }
            i += length == 0 ? 1 : length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text.data() + plain, i - plain);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\r':
            out.append("\\r");
            break;
        default:
            out.append("\\u00");
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0xF]);
            break;
        }
        plain = ++i;
    }
    out.append(text.data() + plain, text.size() - plain);
    out.push_back('"');
}

} // namespace Engine
