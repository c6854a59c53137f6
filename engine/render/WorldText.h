#pragma once
// Text placed in the world: a line (or lines) of text at the object's transform, with a colour
// whose alpha fades it, a height in world units and an alignment. The font is rasterised at the
// size the text covers on the target, so it stays sharp at every zoom.

#include <memory>
#include <string>

#include "engine/display/IColoredGraphic.h"
#include "engine/render/Drawable.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class WorldText : public Drawable, public IColoredGraphic {
public:
    std::string text;
    Color color = Color::White();
    FontStyle fontStyle = FontStyle::Regular;
    /// Line height in world units.
    float fontSize = 0.5f;
    TextAlignment alignment = TextAlignment::Center;
    /// Wrap width in world units; 0 never wraps.
    float maxWidth = 0.0f;
    /// Which point of the text block sits at the transform (0..1 from the bottom left).
    Vector2 pivot{0.5f, 0.5f};

    void Draw(RenderContext& context) override;
    Bounds GetBounds() const override;
    /// Measuring text every frame costs more than drawing a line that is off screen.
    bool CullByBounds() const override { return false; }

    /// The layout used for the last draw (or for the given pixel size), for measuring.
    TextLayout Layout(int pixelSize) const;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    void ClearMaterial() override {}
};

} // namespace Engine
