/*
 * Makes, parses and prints 128-bit identifiers. Sixteen bytes are the only stored form; Parse and
 * ToString translate between them and the hyphenated text, two digits to a byte with the high half
 * first. Parse accepts any version and variant, while NewGuid fixes those bits itself.
 */
#include "engine/random/Guid.h"

#include "engine/text/Hex.h"

#include <random>

namespace Engine {

namespace {

bool IsHyphenPosition(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

Guid Guid::NewGuid() {
    // Each thread seeds a generator of its own on first use, so no lock is needed.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(),
                           device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint8_t, 16> value{};
    for (std::size_t i = 0; i < value.size(); i += 8) {
        const std::uint64_t word = generator();
        for (std::size_t b = 0; b < 8; ++b) {
            value[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
    // Only the upper bits are replaced: 0xA7 becomes 0x47 here, and 0xDE in byte 8 becomes 0x9E.
    // The third group of the text therefore starts with 4 and the fourth with 8, 9, a or b.
    value[6] = static_cast<std::uint8_t>((value[6] & 0x0F) | 0x40); // version 4
    value[8] = static_cast<std::uint8_t>((value[8] & 0x3F) | 0x80); // variant 1
    return Guid(value);
}

std::string Guid::NewGuidText() {
    return NewGuid().ToString();
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> value{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int digit = Engine::HexDigitValue(text[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        // The 36 characters less 4 hyphens leave 32 digits, which fill the 16 bytes exactly. For
        // "3f" the first digit stores 0x30 and the second completes 0x3F.
        value[nibble / 2] =
            static_cast<std::uint8_t>(value[nibble / 2] | (nibble % 2 == 0 ? digit << 4 : digit));
        ++nibble;
    }
    return Guid(value);
}

std::string Guid::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    // Written in place over the hyphens: every unit and drop of a board is given one.
    std::string text(36, '-');
    std::size_t at = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Steps over the hyphen that stands before bytes 4, 6, 8 and 10.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            ++at;
        }
        text[at++] = digits[bytes[i] >> 4];
        text[at++] = digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Engine
