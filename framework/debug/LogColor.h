#pragma once

#include <string_view>

namespace Tolv::Framework::Utils {

/// Named colours for coloured log lines: six upper-case hexadecimal digits (red, green, blue)
/// without a leading "#".
class LogColor {
public:
    static constexpr std::string_view WHITE = "FFFFFF";
    static constexpr std::string_view RED = "FF0000";
    static constexpr std::string_view CRIMSON = "DC143C";
    static constexpr std::string_view MAROON = "800000";
    static constexpr std::string_view DARK_ORANGE = "FF8C00";
    static constexpr std::string_view ORANGE = "FFA500";
    static constexpr std::string_view YELLOW = "FFFF00";
    static constexpr std::string_view GOLD = "FFD700";
    static constexpr std::string_view GREEN = "00CD00";
    // The same value as YELLOW; kept so that existing colour choices look as they always did.
    static constexpr std::string_view LIME = "FFFF00";
    static constexpr std::string_view CYAN = "00FFFF";
    static constexpr std::string_view TEAL = "008080";
    static constexpr std::string_view DEEP_SKY_BLUE = "00BFFF";
    static constexpr std::string_view BLUE = "0000FF";
    static constexpr std::string_view MAGENTA = "FF00FF";
    static constexpr std::string_view PINK = "FFC0CB";
    static constexpr std::string_view PURPLE = "800080";
    static constexpr std::string_view DEEP_PINK = "FF1493";
    static constexpr std::string_view SILVER = "C0C0C0";
    static constexpr std::string_view BLACK = "000000";
};

} // namespace Tolv::Framework::Utils
