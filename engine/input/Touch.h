#pragma once
// One entry of the raw touch list of a frame (touch screens and scripted touches; never the
// mouse), as a UI input module reads it.

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Direct: a finger on the screen; Indirect: a touch pad that does not point at the screen.
enum class TouchType { Direct, Indirect };

struct Touch {
    /// Small id, the lowest free one when the touch began; stays the touch's for its life.
    int fingerId = 0;
    /// Screen pixels, origin at the bottom left.
    Vector2 position;
    /// Movement since the previous frame (since it began, in its first frame).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

} // namespace Engine
