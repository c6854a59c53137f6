/*
 * Stores pixels as premultiplied 32-bit words and converts them to and from straight-alpha colours
 * and images. Pack and Unpack define the word layout, and FromImage and ToImage apply them pixel
 * by pixel. Rounding to bytes makes the round trip lossy for translucent colours.
 */
#include "engine/render/PixelBuffer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"

namespace Engine {

namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

PixelBuffer::PixelBuffer(int w, int h, std::uint32_t fill) {
    Reset(w, h, fill);
}

void PixelBuffer::Reset(int newWidth, int newHeight, std::uint32_t fill) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    // Overwrites every pixel even when the size stays the same. Negative sizes count as 0.
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void PixelBuffer::Fill(std::uint32_t value) {
    // pixman's fill writes whole vector registers a store (the screen is filled every frame); it
    // copies the word as it is, whatever order the channels are in. It declines nothing of ours,
    // but should it, the plain loop does the same.
    if (pixels.empty() || !pixman_fill(pixels.data(), width, 32, 0, 0, width, height, value)) {
        std::fill(pixels.begin(), pixels.end(), value);
    }
}

// Adding 127 rounds to the nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100. A
// channel never comes out above its alpha.
std::uint32_t PixelBuffer::Pack(Color32 c) {
    const auto premultiply = [&](std::uint8_t channel) -> std::uint32_t {
        return (static_cast<std::uint32_t>(channel) * c.a + 127) / 255;
    };
    return premultiply(c.r) | (premultiply(c.g) << 8) | (premultiply(c.b) << 16) |
           (static_cast<std::uint32_t>(c.a) << 24);
}

std::uint32_t PixelBuffer::Pack(Color color) {
    return Pack(Color32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

// Divides the alpha back out, so 100 at alpha 128 returns 199, not the original 200. Alpha 0 has
// no colour to recover and would divide by zero. The limit of 255 covers words whose channel
// exceeds their alpha.
Color32 PixelBuffer::Unpack(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    const auto straight = [&](int shift) {
        return static_cast<std::uint8_t>(
            std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a));
    };
    return {straight(0), straight(8), straight(16), static_cast<std::uint8_t>(a)};
}

PixelBuffer PixelBuffer::FromImage(const Image& image) {
    PixelBuffer buffer(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = buffer.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            row[x] = Pack(image.GetPixel(x, y));
        }
    }
    return buffer;
}

Image PixelBuffer::ToImage(bool withAlpha) const {
    Image image(width, height, withAlpha ? PixelFormat::RGBA32 : PixelFormat::RGB24);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = Row(y);
        for (int x = 0; x < width; ++x) {
            // Without alpha the straight colour is stored at full strength, not darkened:
            // half-transparent red becomes solid red.
            image.SetPixel(x, y, Unpack(row[x]));
        }
    }
    return image;
}

} // namespace Engine
