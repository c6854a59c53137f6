#pragma once
// Pixels ready to draw (premultiplied), shared by the sprites cut from them and by the text glyphs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rasterizer.h"

namespace Engine {

class Texture {
public:
    Texture(std::string textureName, PixelBuffer texturePixels)
        : name(std::move(textureName))
        , pixels(std::move(texturePixels)) {}
    static std::shared_ptr<Texture> FromImage(std::string name, const Image& image) {
        return std::make_shared<Texture>(std::move(name), PixelBuffer::FromImage(image));
    }

    const std::string& Name() const { return name; }
    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
    const PixelBuffer& Pixels() const { return pixels; }
    /// For writing: the smaller copies made for drawing at reduced sizes are made again, and
    /// pictures kept from the old pixels are drawn again.
    PixelBuffer& Pixels() {
        mips.clear();
        maxMipLevel = -1;
        generation = Rasterizer::NewStamp();
        return pixels;
    }
    /// Changes with each hand-out of the pixels for writing, to a value no texture had before:
    /// what was drawn from them at one generation still shows them while it stays.
    SourceStamp Generation() const { return generation; }
    /// The picture at 1 / 2^level of its size (level 0 is the picture itself), each level the
    /// average of 2 x 2 pixels of the one above; made on first use. Levels stop at one pixel.
    const PixelBuffer& MipLevel(int level) const;
    int MaxMipLevel() const;
    /// The pixels back as a straight-alpha image.
    Image ToImage() const { return pixels.ToImage(); }

    FilterMode filterMode = FilterMode::Bilinear;

private:
    std::string name;
    PixelBuffer pixels;
    mutable std::vector<PixelBuffer> mips; // levels 1, 2, ...
    mutable int maxMipLevel = -1;          // worked out on first use
    SourceStamp generation = Rasterizer::NewStamp();
};

} // namespace Engine
