#pragma once
// Conversion between colours and eight-digit hexadecimal texts ("RRGGBBAA", no prefix).

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Tolv::Framework::Utils {

class ColorUtils {
public:
    /// Red, green, blue and alpha as two uppercase hexadecimal digits each: opaque red is "FF0000FF".
    static std::string ColorToHex(Engine::Color32 color);
    /// Red, green and blue from characters 0-5, alpha from 6-7 when the text has exactly 8
    /// characters (else opaque); each byte divided by 255. A text shorter than 6 characters or
    /// with other than hexadecimal digits there gives opaque magenta (and a warning).
    static Engine::Color HexToColor(std::string_view hex);

    /// The bytes of "RRGGBB" or "RRGGBBAA" (alpha 255 unless the text has exactly 8 characters);
    /// nothing when the text is too short or not hexadecimal where it is read.
    static std::optional<Engine::Color32> ParseHex(std::string_view hex);
};

} // namespace Tolv::Framework::Utils
