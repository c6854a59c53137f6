/*
 * Wraps one shared texture whose pixels serve as the drawing target and as the source for reading
 * back.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/EngineLog.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, PixelFormat pixelFormat)
    : texture(std::make_shared<Texture>("RenderTexture",
                                        PixelBuffer(std::max(1, width), std::max(1, height))))
    , format(pixelFormat) {
    // The sides were already raised to at least 1, so 0 x 5 logs this and becomes 1 x 5.
    if (width < 1 || height < 1) {
        EngineLog::LogError("A render texture needs sides of at least one pixel");
    }
}

void RenderTexture::Resize(int width, int height) {
    if (width < 1 || height < 1) {
        EngineLog::LogError("A render texture needs sides of at least one pixel");
        return;
    }
    // The texture object stays the same, so holders of GetTexture's pointer see the new size.
    texture->Pixels().Reset(width, height);
}

Image RenderTexture::ReadPixels() const {
    return texture->Pixels().ToImage(format == PixelFormat::RGBA32);
}

} // namespace Engine
