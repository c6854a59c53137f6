/*
 * Formats colour bytes as hexadecimal text and parses them back two digits at a time. Parsing
 * reports failure as an empty optional, which the conversion to a colour turns into a warning and
 * magenta.
 */
#include "framework/screen_utils/ColorUtils.h"

#include "engine/text/Hex.h"

#include <cstdio>

#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Utils {

namespace {

// Needs at + 1 to lie inside the text, which the size checks in ParseHex ensure. "8F" gives 8 * 16
// + 15 = 143.
std::optional<std::uint8_t> HexByte(std::string_view text, std::size_t at) {
    const int high = Engine::HexDigitValue(text[at]);
    const int low = Engine::HexDigitValue(text[at + 1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(high * 16 + low);
}

} // namespace

std::string ColorUtils::ColorToHex(Engine::Color32 color) {
    // Eight digits and the terminating zero.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return buffer;
}

std::optional<Engine::Color32> ColorUtils::ParseHex(std::string_view hex) {
    if (hex.size() < 6) {
        return std::nullopt;
    }
    const auto r = HexByte(hex, 0);
    const auto g = HexByte(hex, 2);
    const auto b = HexByte(hex, 4);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    std::uint8_t a = 255;
    // Seven characters, or more than eight, leave the colour opaque and the extra ones unread.
    if (hex.size() == 8) {
        const auto alpha = HexByte(hex, 6);
        if (!alpha) {
            return std::nullopt;
        }
        a = *alpha;
    }
    return Engine::Color32{*r, *g, *b, a};
}

Engine::Color ColorUtils::HexToColor(std::string_view hex) {
    if (const auto color = ParseHex(hex)) {
        return color->ToColor();
    }
    Dbg::LogWarning("Not a hexadecimal colour: \"" + std::string(hex) + "\"");
    return Engine::Color::Magenta();
}

} // namespace Tolv::Framework::Utils
