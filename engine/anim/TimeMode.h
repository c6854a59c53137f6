#pragma once
// Which frame time drives an animation, a tween or an effect.

#include "engine/records/Json.h"

namespace Engine {

enum class TimeMode {
    Scaled = 0,   ///< game time: slows with the time scale, stands still at 0
    Unscaled = 1, ///< real frame time
};
TOLV_ENUM_NAMES(TimeMode, {TimeMode::Scaled, "Scaled"}, {TimeMode::Unscaled, "Unscaled"})

} // namespace Engine
