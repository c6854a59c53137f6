#pragma once
// Opacity of a sprite renderer.

#include "engine/display/IColoredGraphic.h"

namespace Tolv::Framework::Utils {

class SpriteExtensions {
public:
    /// Keeps the renderer's red, green and blue and sets its alpha.
    static void SetAlpha(Engine::IColoredGraphic& renderer, float alpha) {
        Engine::Color color = renderer.GetColor();
        color.a = alpha;
        renderer.SetColor(color);
    }
};

} // namespace Tolv::Framework::Utils
