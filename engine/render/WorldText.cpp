#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The layout's measurements at the reference pixel size, for bounds.
constexpr int MEASURE_PIXEL_SIZE = 32;

} // namespace

TextLayout WorldText::Layout(int pixelSize) const {
    TextSettings settings;
    settings.font = Font::Get(fontStyle, pixelSize);
    settings.alignment = alignment;
    if (settings.font && maxWidth > 0.0f && fontSize > 0.0f) {
        settings.maxWidth = maxWidth / fontSize * static_cast<float>(settings.font->LineHeight());
    }
    return TextLayout::Build(text, settings);
}

void WorldText::Draw(RenderContext& context) {
    if (text.empty() || color.a <= 0.0f || fontSize <= 0.0f) {
        return;
    }
    const Transform& t = GetTransform();
    const float scaleY = std::fabs(t.LossyScale().y);
    const float screenLine = fontSize * scaleY * context.PixelsPerUnitAt(t.Position());
    if (screenLine < 1.0f) {
        return;
    }
    // A face size whose line height is about the line on screen.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(screenLine / 1.17f)),
                   Font::Constants::MIN_PIXEL_SIZE, Font::Constants::MAX_PIXEL_SIZE);
    const TextLayout layout = Layout(pixelSize);
    if (!layout.GetFont()) {
        return;
    }
    // Drawn at the face's own size on whole pixels: sharp glyphs, copied without resampling (the
    // line is at most half a pixel off the size asked for).
    const Vector2 anchor = context.WorldToScreen(t.Position());
    const Vector2 topLeft{anchor.x - pivot.x * layout.Width(),
                          anchor.y + (1.0f - pivot.y) * layout.Height()};
    context.DrawText(layout, {std::round(topLeft.x), std::round(topLeft.y)}, color, 1.0f);
}

Bounds WorldText::GetBounds() const {
    const Transform& t = GetTransform();
    const TextLayout layout = Layout(MEASURE_PIXEL_SIZE);
    Bounds b = Bounds::AtPoint(t.Position());
    if (!layout.GetFont()) {
        return b;
    }
    const float unit = fontSize / static_cast<float>(layout.GetFont()->LineHeight());
    const Vector3 scale = t.LossyScale();
    const float w = layout.Width() * unit * std::fabs(scale.x);
    const float h = layout.Height() * unit * std::fabs(scale.y);
    const Vector3 p = t.Position();
    b.Encapsulate(Vector3{p.x - pivot.x * w, p.y - pivot.y * h, p.z});
    b.Encapsulate(Vector3{p.x + (1.0f - pivot.x) * w, p.y + (1.0f - pivot.y) * h, p.z});
    return b;
}

} // namespace Engine
