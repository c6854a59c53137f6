#pragma once
// A picture in memory: straight (not premultiplied) RGBA bytes, top row first. Render-texture
// read-backs, screenshots and loaded PNG files are images; textures are made from them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

/// Pixel formats of images and render textures: four bytes per pixel with alpha, or three
/// without (alpha reads as 255).
enum class PixelFormat { RGBA32, RGB24 };

class Image {
public:
    Image() = default;
    /// A width x height image filled with `fill`. Sizes below 0 count as 0.
    Image(int width, int height, PixelFormat format = PixelFormat::RGBA32,
          Color32 fill = {0, 0, 0, 0});

    int Width() const { return width; }
    int Height() const { return height; }
    PixelFormat Format() const { return format; }
    int BytesPerPixel() const { return format == PixelFormat::RGBA32 ? 4 : 3; }
    bool Empty() const { return width == 0 || height == 0; }

    /// Pixel (x, y) counted from the top-left corner; out-of-range reads are transparent black.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    std::vector<std::uint8_t>& Bytes() { return bytes; }

    /// The same picture in another format (dropping alpha, or adding an opaque one).
    Image Converted(PixelFormat to) const;

    /// PNG file bytes of the image (RGB or RGBA as its format says).
    std::string EncodePng() const;
    /// Writes the PNG file; false (logged) when it cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
    /// Decodes PNG (or any format the image library reads) bytes into an RGBA32 image; nullopt
    /// (logged) for bytes that are not a picture.
    static std::optional<Image> DecodePng(std::string_view fileBytes);
    static std::optional<Image> LoadPng(const std::filesystem::path& file);

    bool operator==(const Image&) const = default;

private:
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA32;
    std::vector<std::uint8_t> bytes;
};

} // namespace Engine
