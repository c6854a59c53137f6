#pragma once
// The working pixels of textures and render targets: one 32-bit word per pixel holding premultiplied
// R, G, B, A bytes (R in the lowest byte), top row first. Premultiplied alpha makes blending one
// multiply-add per channel and keeps transparent targets (off-screen previews) correct.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class Image;

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, std::uint32_t fill = 0);
    /// The image's pixels, premultiplied.
    static PixelBuffer FromImage(const Image& image);
    /// Back to straight alpha, in the given format.
    Image ToImage(bool withAlpha = true) const;

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    std::vector<std::uint32_t>& Pixels() { return pixels; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels; }

    void Fill(std::uint32_t value);
    /// Resizes, dropping the old contents.
    void Reset(int newWidth, int newHeight, std::uint32_t fill = 0);

    /// A colour as a premultiplied pixel word.
    static std::uint32_t Pack(Color color);
    static std::uint32_t Pack(Color32 straight);
    /// A premultiplied pixel word as straight bytes.
    static Color32 Unpack(std::uint32_t premultiplied);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

} // namespace Engine
