#pragma once
// Clips what is drawn under its object to its rectangle on the screen (a scroll view's viewport),
// and pointer rays outside the rectangle miss everything under it.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
} // namespace Engine

namespace Engine::Ui {

class RectMask2D : public Component {
public:
    /// Whether the screen point lies inside the mask's rectangle.
    bool IsInside(Vector2 screenPoint, const Camera* eventCamera) const;

    static void RegisterType();
};

} // namespace Engine::Ui
