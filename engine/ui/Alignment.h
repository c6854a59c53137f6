#pragma once
// Where a block (a row of children, lines of text) sits inside a larger rectangle.

#include "engine/records/Json.h"

namespace Engine::Ui {

/// Where a block sits inside a larger one, from the upper left to the lower right.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The fraction of the free room before the block on an axis (0 horizontal: from the left; 1
/// vertical: from the top).
float AlignmentOnAxis(Alignment alignment, int axis);
/// Reads an alignment by name ("UpperLeft" ... "LowerRight") or number.
Alignment ReadAlignment(const Json& json);

} // namespace Engine::Ui
