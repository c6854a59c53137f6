/*
 * Prints JSON at a raw position inside the caller's string, which is grown ahead of the writes and
 * cut back to the text's length when settled. Keys and strings first try one copy that also tests
 * the bytes; text with escapes or bytes from 0x80 up is printed again through Escaped. The calls
 * share a comma flag and a depth, so their order shapes the output.
 */
#include "engine/records/JsonWriter.h"

#include "engine/records/Json.h"
#include "engine/records/PlainText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <nlohmann/detail/conversions/to_chars.hpp>

namespace Engine {

namespace {

// The most room one growth of a writer's buffer adds beyond what is asked for.
constexpr std::size_t MAX_STEP = 64 * 1024;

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
        // Some leads narrow the second byte's range: ED A0 80 would be the surrogate U+D800, but
        // A0 is above the 9F allowed after ED, so the result is 0.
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

} // namespace

// The comma is in place before the writer appends, and a fresh writer's Key adds none of its own.
// The writer's destructor then cuts off the spare room.
JsonPrintedKey::JsonPrintedKey(std::string_view name) : text(",") {
    JsonWriter writer(text);
    writer.Key(name);
}

void JsonWriter::Grow(std::size_t size) {
    const std::size_t length =
        at != nullptr ? static_cast<std::size_t>(at - out.data()) : out.size();
    // Room needs more than `size` bytes left, hence the extra one. An Integer's 24 bytes, written
    // first, get max(25, 256) = 256, and the next growth adds at least 512.
    const std::size_t room = std::max(size + 1, step);
    step = std::min(step * 2, MAX_STEP);
    if (length + room > out.capacity()) {
        out.reserve(std::max(length + room, out.capacity() * 2));
    }
    out.resize(length + room);
    // The resize may have moved the bytes, so both pointers are taken anew.
    at = out.data() + length;
    end = out.data() + out.size();
}

void JsonWriter::SettleText() {
    out.resize(static_cast<std::size_t>(at - out.data()));
    // Null pointers make the next Room call Grow, which continues from out.size().
    at = nullptr;
    end = nullptr;
}

void JsonWriter::Key(std::string_view name) {
    // Four bytes for comma, quotes and colon, sixteen for what CopyPlainText may write past the
    // name. `at` stays put until the copy succeeds, so a refused name is written over below.
    char* to = Room(name.size() + 4 + 16);
    if (!first) {
        *to++ = ',';
    }
    *to++ = '"';
    if (CopyPlainText(name, to)) {
        to += name.size();
        *to++ = '"';
        *to++ = ':';
        at = to;
        first = true;
        return;
    }
    if (!first) {
        Put(',');
    }
    Escaped(name);
    Put(':');
    first = true;
}

void JsonWriter::Integer(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough.
    Printed(24, [value](char* from, char* to) { return std::to_chars(from, to, value).ptr; });
}

void JsonWriter::Unsigned(std::uint64_t value) {
    Printed(24, [value](char* from, char* to) { return std::to_chars(from, to, value).ptr; });
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) {
        Literal("null", 4);
        return;
    }
    // The document library's own number printer, so both print the same digits.
    Printed(64,
            [value](char* from, char* to) { return nlohmann::detail::to_chars(from, to, value); });
}

void JsonWriter::String(std::string_view text) {
    char* to = Room(text.size() + 3 + 16);
    if (!first) {
        *to++ = ',';
    }
    *to++ = '"';
    if (CopyPlainText(text, to)) {
        to += text.size();
        *to++ = '"';
        at = to;
        // BeforeValue was skipped on this path, so its flag is cleared here.
        first = false;
        EndValue();
        return;
    }
    BeforeValue();
    Escaped(text);
    EndValue();
}

void JsonWriter::Raw(std::string_view text) {
    BeforeValue();
    Put(text);
    EndValue();
}

void JsonWriter::Escaped(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    Put('"');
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
            // dump() throws on the bad bytes; what was already written stays in the buffer.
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
        // The plain run goes out before the escape that ends it; `plain` then restarts just past
        // the escaped byte.
        Put(text.data() + plain, i - plain);
        switch (c) {
        case '"':
            Put("\\\"");
            break;
        case '\\':
            Put("\\\\");
            break;
        case '\b':
            Put("\\b");
            break;
        case '\t':
            Put("\\t");
            break;
        case '\n':
            Put("\\n");
            break;
        case '\f':
            Put("\\f");
            break;
        case '\r':
            Put("\\r");
            break;
        default:
            Put("\\u00");
            Put(HEX[c >> 4]);
            Put(HEX[c & 0xF]);
            break;
        }
        plain = ++i;
    }
    // The tail after the last escape, or the whole text when nothing needed one.
    Put(text.data() + plain, text.size() - plain);
    Put('"');
}

} // namespace Engine
