#pragma once
// One finger as the finger events report it: the left mouse button is finger 0, the touch with
// id t is finger t + 1. Positions are screen pixels with the origin at the bottom left.

#include "engine/math/Vector2.h"

namespace Engine {

struct Finger {
    int index = 0;
    /// Where the finger went down.
    Vector2 startScreenPosition;
    /// Where it was in the previous frame (where it went down, in its first frame).
    Vector2 lastScreenPosition;
    /// Where it is in this frame.
    Vector2 screenPosition;
    /// Unscaled seconds since it went down (0 in that frame).
    double age = 0;
    /// It went down in this frame.
    bool down = false;
    /// It went up in this frame (its last frame).
    bool up = false;

    bool IsMouse() const;
    /// Movement since the previous frame.
    Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

} // namespace Engine
