#pragma once
// A component that decides, point by point, whether a pointer ray may hit the graphic of its
// object (a round button, a picture with holes): a refused point lets the ray go on to what lies
// under it.

#include "engine/math/Vector2.h"

namespace Engine {
class Camera;
} // namespace Engine

namespace Engine::Ui {

class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    /// `eventCamera` is null for overlay canvases.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace Engine::Ui
