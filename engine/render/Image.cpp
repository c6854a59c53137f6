/*
 * Holds a picture as tightly packed rows of bytes and moves it to and from PNG. Encoding wraps the
 * pixels in an SDL surface and lets SDL_image write through StringSink into a string, which
 * SavePng then puts on disk. Decoding runs the other way: LoadPng reads the file, DecodePng has
 * SDL_image parse it and copies the result into an RGBA32 image. Failures are logged and come back
 * as an empty string, false or nullopt.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/EngineLog.h"

namespace Engine {

namespace {

// An SDL stream that appends what is written to a string, so PNG files can be encoded in memory.
struct StringSink {
    static Sint64 Size(SDL_RWops* ops) { return static_cast<Sint64>(Target(ops).size()); }
    // The position may move past the end of the string; a later Write fills the gap with zero
    // bytes. A move before the start fails and leaves the position as it was.
    static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
        auto& position = Position(ops);
        const Sint64 size = Size(ops);
        Sint64 next = whence == RW_SEEK_SET   ? offset
                      : whence == RW_SEEK_CUR ? position + offset
                                              : size + offset;
        if (next < 0) {
            return -1;
        }
        position = next;
        return next;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Overwrites in place and grows the string only when the data reaches past its end, so an
    // encoder can seek back and patch earlier bytes. With 10 bytes held and position 8, writing 4
    // bytes resizes to 12 and leaves the position at 12. The result counts objects, not bytes, as
    // SDL expects.
    static size_t Write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
        std::string& target = Target(ops);
        auto& position = Position(ops);
        const size_t total = size * count;
        const auto end = static_cast<size_t>(position) + total;
        if (target.size() < end) {
            target.resize(end);
        }
        std::memcpy(target.data() + position, data, total);
        position = static_cast<Sint64>(end);
        return count;
    }
    // Frees the stream object alone: the string and the position belong to EncodePng.
    static int Close(SDL_RWops* ops) {
        SDL_FreeRW(ops);
        return 0;
    }
    static std::string& Target(SDL_RWops* ops) {
        return *static_cast<std::string*>(ops->hidden.unknown.data1);
    }
    static Sint64& Position(SDL_RWops* ops) {
        return *static_cast<Sint64*>(ops->hidden.unknown.data2);
    }
};

} // namespace

// The format must be set before the body runs, since BytesPerPixel reads it to size the buffer.
Image::Image(int w, int h, PixelFormat pixelFormat, Color32 fill)
    : width(std::max(0, w))
    , height(std::max(0, h))
    , format(pixelFormat) {
    const std::size_t pixelBytes = BytesPerPixel();
    bytes.resize(static_cast<std::size_t>(width) * height * pixelBytes);
    const std::uint8_t pixel[4] = {fill.r, fill.g, fill.b, fill.a};
    // Looks at the bytes a pixel really has, so for RGB24 the fill's alpha plays no part.
    if (std::all_of(pixel, pixel + pixelBytes, [](std::uint8_t b) { return b == 0; })) {
        return; // the bytes are zero already
    }
    for (std::size_t at = 0; at < bytes.size(); at += pixelBytes) {
        std::memcpy(bytes.data() + at, pixel, pixelBytes);
    }
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Rows follow each other without padding: in an RGB24 image 10 wide, pixel (2, 1) starts at
    // byte (10 + 2) * 3 = 36.
    const std::uint8_t* p =
        bytes.data() + (static_cast<std::size_t>(y) * width + x) * BytesPerPixel();
    return {p[0], p[1], p[2], format == PixelFormat::RGBA32 ? p[3] : std::uint8_t{255}};
}

// Writes outside the picture are ignored, and RGB24 drops the colour's alpha.
void Image::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    std::uint8_t* p = bytes.data() + (static_cast<std::size_t>(y) * width + x) * BytesPerPixel();
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    if (format == PixelFormat::RGBA32) {
        p[3] = color.a;
    }
}

Image Image::Converted(PixelFormat to) const {
    if (to == format) {
        return *this;
    }
    // GetPixel supplies alpha 255 for RGB24 and SetPixel drops alpha for it, so one loop serves
    // both directions.
    Image result(width, height, to);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.SetPixel(x, y, GetPixel(x, y));
        }
    }
    return result;
}

std::string Image::EncodePng() const {
    std::string out;
    if (Empty()) {
        EngineLog::LogError("An empty image cannot be encoded as PNG");
        return out;
    }
    const bool alpha = format == PixelFormat::RGBA32;
    // The surface borrows the bytes without copying them, so they must stay in place until it is
    // freed. The const_cast is there because SDL takes a non-const pointer; encoding only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(bytes.data()), width, height, alpha ? 32 : 24,
        width * BytesPerPixel(), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        EngineLog::LogError(std::string("Cannot encode PNG: ") + SDL_GetError());
        return out;
    }
    Sint64 position = 0;
    SDL_RWops* sink = SDL_AllocRW();
    sink->size = &StringSink::Size;
    sink->seek = &StringSink::Seek;
    sink->read = &StringSink::Read;
    sink->write = &StringSink::Write;
    sink->close = &StringSink::Close;
    sink->type = SDL_RWOPS_UNKNOWN;
    // The sink points at these two locals, so it must be closed before the function returns.
    sink->hidden.unknown.data1 = &out;
    sink->hidden.unknown.data2 = &position;
    // The last argument makes SDL_image close the sink, on failure too, so it must not be touched
    // afterwards.
    if (IMG_SavePNG_RW(surface, sink, 1) != 0) {
        EngineLog::LogError(std::string("Cannot encode PNG: ") + IMG_GetError());
        // Drops a half-written PNG: SavePng takes an empty string as failure.
        out.clear();
    }
    SDL_FreeSurface(surface);
    return out;
}

// Encodes before opening the file, so an image that cannot be encoded leaves an existing file
// untouched.
bool Image::SavePng(const std::filesystem::path& file) const {
    const std::string png = EncodePng();
    if (png.empty()) {
        return false;
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Catches a failed open as well as a failed write, since writing to an unopened stream does
    // nothing but keep it failed.
    if (!stream) {
        EngineLog::LogError("Cannot write the PNG file " + file.string());
        return false;
    }
    return true;
}

std::optional<Image> Image::DecodePng(std::string_view fileBytes) {
    // The stream reads the caller's bytes in place, and IMG_Load_RW closes it. Empty input gives a
    // null source and ends in the error branch.
    SDL_RWops* source = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    SDL_Surface* loaded = source != nullptr ? IMG_Load_RW(source, 1) : nullptr;
    if (loaded == nullptr) {
        EngineLog::LogError(std::string("Cannot decode an image: ") + IMG_GetError());
        return std::nullopt;
    }
    // Files load in various pixel layouts; converting to one lets the rows be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        EngineLog::LogError(std::string("Cannot convert an image: ") + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h, PixelFormat::RGBA32);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may exceed its width * 4, while the image
        // has no padding.
        std::memcpy(image.bytes.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        EngineLog::LogError("Cannot read the image file " + file.string());
        return std::nullopt;
    }
    const std::string content((std::istreambuf_iterator<char>(stream)),
                              std::istreambuf_iterator<char>());
    return DecodePng(content);
}

} // namespace Engine
