/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time through
 * a 24-bit group. Decode is strict: it refuses whitespace, padding anywhere but at the end and
 * leftover bits that are not zero, so it accepts exactly the texts that Encode can produce.
 */
#include "framework/encoding/Base64.h"

#include <array>
#include <cstddef>

namespace Tolv::Framework::Utils {

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char PADDING = '=';
// Real values run from 0 to 63, so a negative one cannot clash with them.
constexpr std::int8_t NOT_IN_ALPHABET = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(NOT_IN_ALPHABET);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        // The cast keeps the index within 0 to 255 where char is signed.
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> DECODE_TABLE = MakeDecodeTable();

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man" form 0x4D616E, whose 6-bit parts 19, 22, 5 and 46 give "TWFu".
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += ALPHABET[(group >> 18) & 0x3F];
        text += ALPHABET[(group >> 12) & 0x3F];
        text += ALPHABET[(group >> 6) & 0x3F];
        text += ALPHABET[group & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" alone becomes 0x4D0000 and gives "TQ==", while
        // "Ma" gives "TWE=".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            group |= std::uint32_t{bytes[i + 1]} << 8;
        }
        text += ALPHABET[(group >> 18) & 0x3F];
        text += ALPHABET[(group >> 12) & 0x3F];
        text += rest == 2 ? ALPHABET[(group >> 6) & 0x3F] : PADDING;
        text += PADDING;
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw Base64Error("Base64 text of " + std::to_string(text.size()) +
                          " characters is not made of whole groups of four");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        int padding = 0;
        // In earlier groups "=" is not counted as padding and fails the table lookup, as it does
        // in "TQ=A", where the final character is not padding.
        if (last) {
            padding =
                (text[at + 3] == PADDING) + (text[at + 3] == PADDING && text[at + 2] == PADDING);
        }
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[at + static_cast<std::size_t>(k)];
            std::int8_t value = 0;
            if (k >= 4 - padding) {
                value = 0;
            } else {
                value = DECODE_TABLE[static_cast<unsigned char>(c)];
                if (value == NOT_IN_ALPHABET) {
                    throw Base64Error("Base64 text has a character outside its alphabet at " +
                                      std::to_string(at + static_cast<std::size_t>(k)));
                }
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits below the last full byte must be zero, so each byte array has one text.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
            // "TR==" forms the group 0x4D1000 and is refused here, while "TQ==" forms 0x4D0000 and
            // decodes to "M".
            throw Base64Error("Base64 text has stray bits before its padding");
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        // Two padding characters leave one byte in the group, one leaves two and none leaves
        // three.
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>((group >> 8) & 0xFF));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(group & 0xFF));
        }
    }
    return bytes;
}

} // namespace Tolv::Framework::Utils
