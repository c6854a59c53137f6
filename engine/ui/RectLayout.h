#pragma once
// Placement of UI rectangles: the offsets of a rect transform's edges from its anchors, its
// corners in world space, and its rectangle on the screen as an overlay canvas (world units are
// screen pixels) or as seen through a camera.

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Engine::Ui {

class RectLayout {
public:
    /// Offset of the lower-left corner from the lower anchor.
    static Vector2 OffsetMin(const RectTransform& rect);
    /// Offset of the upper-right corner from the upper anchor.
    static Vector2 OffsetMax(const RectTransform& rect);
    /// Moves the lower-left corner, keeping the upper-right one where it is.
    static void SetOffsetMin(RectTransform& rect, Vector2 value);
    /// Moves the upper-right corner, keeping the lower-left one where it is.
    static void SetOffsetMax(RectTransform& rect, Vector2 value);
    /// Both anchors at once, with the given offsets of the edges (a common "stretch" setup).
    static void Stretch(RectTransform& rect, Vector2 lowerAnchor, Vector2 upperAnchor,
                        Vector2 offsetMin = {}, Vector2 offsetMax = {});

    /// The rectangle in the parent's space (origin at the parent's pivot).
    static Rect RectInParent(const RectTransform& rect);
    /// Corners in world space: bottom left, top left, top right, bottom right.
    static std::array<Vector3, 4> WorldCorners(const RectTransform& rect);
    /// The screen point (pixels from the bottom left) of a world point of a canvas seen through
    /// `camera`; with no camera, world units are screen pixels (an overlay canvas).
    static Vector2 ScreenPoint(Vector3 world, const Camera* camera);
    /// The axis-aligned screen rectangle covered (pixels from the bottom left); with no camera,
    /// world units are screen pixels (an overlay canvas).
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                    const Camera* camera);
};

} // namespace Engine::Ui
