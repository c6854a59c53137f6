/*
 * Maps the nine alignments to layout fractions and reads them from data, treating the enum values
 * as a 3 x 3 grid numbered row by row.
 */
#include "engine/ui/Alignment.h"

#include <algorithm>
#include <array>
#include <string>

namespace Engine::Ui {

namespace {

// The order must match the enum, since the index of a name becomes its value.
constexpr std::array<const char*, 9> ALIGNMENT_NAMES = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                        "LowerLeft",  "LowerCenter",  "LowerRight"};

} // namespace

float AlignmentOnAxis(Alignment alignment, int axis) {
    const int index = static_cast<int>(alignment);
    // LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, and 7 / 3 = 2 gives 1.0 down.
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

Alignment ReadAlignment(const Json& json) {
    if (json.is_number_integer()) {
        return static_cast<Alignment>(std::clamp(json.get<int>(), 0, 8));
    }
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        for (std::size_t i = 0; i < ALIGNMENT_NAMES.size(); ++i) {
            if (name == ALIGNMENT_NAMES[i]) {
                return static_cast<Alignment>(i);
            }
        }
    }
    return Alignment::UpperLeft;
}

} // namespace Engine::Ui
