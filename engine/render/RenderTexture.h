#pragma once
// An off-screen target of a given size and format: a camera renders into it (Camera::targetTexture
// or Camera::Render), its pixels are read back as an image, and it can be drawn as a texture.

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, PixelFormat format = PixelFormat::RGBA32);

    int Width() const { return texture->Width(); }
    int Height() const { return texture->Height(); }
    PixelFormat Format() const { return format; }
    /// Resizes (contents cleared); sides below 1 are refused with an error.
    void Resize(int width, int height);

    PixelBuffer& Pixels() { return texture->Pixels(); }
    const PixelBuffer& Pixels() const { return texture->Pixels(); }
    /// The texture the target draws into, for drawing it elsewhere (it changes with each render).
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

    /// The pixels, straight alpha, in the target's format.
    Image ReadPixels() const;

private:
    std::shared_ptr<Texture> texture;
    PixelFormat format;
};

} // namespace Engine
