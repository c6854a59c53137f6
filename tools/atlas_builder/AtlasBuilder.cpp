// Renders the game's sprite atlases from a manifest: each sprite is a colour emoji of the Noto
// face or a simple shape drawn here (rounded rectangles, circles, glows, arrows). Every atlas is
// written as <out>/<name>.png and <out>/<name>.json (the rectangle table Engine::SpriteAtlas reads).
//
//   atlas_builder <manifest.json> <output folder> <emoji font file>

#include <SDL.h>
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

using Engine::Color32;
using Engine::Image;

// Straight-alpha float colour for the drawing here.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// The fallback answers only for values that are not strings, such as the null that callers pass
// for an absent key; a string of the wrong length throws instead. Six digits give alpha 1, eight
// carry their own, and the leading '#' is optional. "#80FF00" becomes r = 128/255 (about 0.502), g
// = 1, b = 0, a = 1.
Rgba ParseColor(const nlohmann::json& value, Rgba fallback) {
    if (!value.is_string()) {
        return fallback;
    }
    std::string hex = value.get<std::string>();
    if (!hex.empty() && hex[0] == '#') {
        hex.erase(0, 1);
    }
    if (hex.size() != 6 && hex.size() != 8) {
        throw std::runtime_error("bad colour " + value.get<std::string>());
    }
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
}

// Clamping comes before the scaling, so a component outside 0..1 saturates instead of wrapping in
// the byte. Halves round away from zero: 0.5 * 255 = 127.5 becomes 128.
Color32 ToBytes(Rgba c) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Premultiplied box-filter resize (each target pixel averages the source area it covers).
Image Resize(const Image& source, int width, int height) {
    const int sw = source.Width();
    const int sh = source.Height();
    // Averaging colours already multiplied by alpha keeps the hidden colour of transparent pixels
    // out of the result. Opaque red and transparent black in equal parts give red at alpha 0.5;
    // averaging straight colours would give dark red.
    std::vector<std::array<float, 4>> premultiplied(static_cast<std::size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const Color32 c = source.GetPixel(x, y);
            const float a = c.a / 255.0f;
            premultiplied[static_cast<std::size_t>(y) * sw + x] = {
                c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
        }
    }
    const auto weights = [](int from, int to) {
        // For each target index, the source indices and their share.
        std::vector<std::vector<std::pair<int, float>>> table(static_cast<std::size_t>(to));
        // Source pixels per target pixel. From 5 to 2 the step is 2.5, so target 0 covers 0 to 2.5
        // and takes sources 0, 1 and 2 with shares 0.4, 0.4 and 0.2. The shares of one target add
        // up to 1, which keeps brightness unchanged. When enlarging, the step is below 1 and
        // source pixels are repeated rather than blended smoothly.
        const float step = static_cast<float>(from) / static_cast<float>(to);
        for (int t = 0; t < to; ++t) {
            const float begin = static_cast<float>(t) * step;
            const float end = begin + step;
            // The bound on s matters for the last target, where float rounding can push the end
            // just past the source and ceil would then name a pixel that does not exist.
            for (int s = static_cast<int>(std::floor(begin));
                 s < static_cast<int>(std::ceil(end)) && s < from; ++s) {
                const float overlap = std::min(end, static_cast<float>(s + 1)) -
                                      std::max(begin, static_cast<float>(s));
                if (overlap > 0.0f) {
                    table[static_cast<std::size_t>(t)].emplace_back(s, overlap / step);
                }
            }
        }
        return table;
    };
    const auto columns = weights(sw, width);
    const auto rows = weights(sh, height);
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<float, 4> sum{0, 0, 0, 0};
            // The filter is separable: a source pixel's share of the covered area is its row share
            // times its column share, so two one-dimensional tables serve the whole image.
            for (const auto& [sy, wy] : rows[static_cast<std::size_t>(y)]) {
                for (const auto& [sx, wx] : columns[static_cast<std::size_t>(x)]) {
                    const auto& p = premultiplied[static_cast<std::size_t>(sy) * sw + sx];
                    for (int k = 0; k < 4; ++k) {
                        sum[static_cast<std::size_t>(k)] +=
                            p[static_cast<std::size_t>(k)] * wx * wy;
                    }
                }
            }
            // Dividing by the summed alpha returns to straight alpha. A fully transparent target
            // has nothing to divide by and is written as zeros.
            const float a = sum[3];
            out.SetPixel(x, y,
                         a > 0.0f ? ToBytes({sum[0] / a, sum[1] / a, sum[2] / a, a})
                                  : Color32{0, 0, 0, 0});
        }
    }
    return out;
}

class EmojiRenderer {
public:
    explicit EmojiRenderer(const std::string& fontFile) {
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("font library: ") + TTF_GetError());
        }
        // The library has to be initialised before a face can be opened, and the face stays open
        // for the whole life of the renderer because Render uses it on each call.
        face = TTF_OpenFont(fontFile.c_str(), 109);
        if (face == nullptr) {
            throw std::runtime_error("cannot open " + fontFile + ": " + TTF_GetError());
        }
    }
    // The reverse of the constructor: the face has to be closed while the library is still
    // running.
    ~EmojiRenderer() {
        TTF_CloseFont(face);
        TTF_Quit();
    }
    // The renderer owns the raw face pointer, so a copy would close the same face a second time.
    EmojiRenderer(const EmojiRenderer&) = delete;
    EmojiRenderer& operator=(const EmojiRenderer&) = delete;

    // The emoji fitted into width x height, centred, keeping its aspect.
    Image Render(const std::string& codepoints, int width, int height) const {
        // The emoji is named by hexadecimal code points joined with dashes, such as
        // "1F468-200D-1F469". They are gathered into one UTF-8 string and rendered together, so
        // that a sequence can come out as a single glyph.
        std::string utf8;
        std::size_t start = 0;
        while (start <= codepoints.size()) {
            const std::size_t dash = codepoints.find('-', start);
            // For the last piece dash is npos, and the huge count dash - start simply makes substr
            // run to the end. An empty piece makes stoul throw.
            const auto cp = static_cast<char32_t>(
                std::stoul(codepoints.substr(start, dash - start), nullptr, 16));
            // Every code point is checked by itself, joiners included, so a gap in the face stops
            // the build instead of putting a placeholder box into the atlas.
            if (TTF_GlyphIsProvided32(face, cp) == 0) {
                throw std::runtime_error("the emoji face has no U+" +
                                         codepoints.substr(start, dash - start));
            }
            AppendUtf8(utf8, cp);
            // Leaving here is what ends the loop: npos + 1 wraps to 0, and the string would be
            // read again from its start.
            if (dash == std::string::npos) {
                break;
            }
            start = dash + 1;
        }
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            throw std::runtime_error(std::string("cannot render ") + codepoints + ": " +
                                     TTF_GetError());
        }
        // RGBA32 means the bytes lie in memory as r, g, b, a on either endianness, which the reads
        // of p[0] to p[3] below depend on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        Image glyph(rgba->w, rgba->h);
        // Crop to the drawn pixels so every emoji fills its cell alike.
        int minX = rgba->w, minY = rgba->h, maxX = -1, maxY = -1;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are pitch bytes apart, which may be more than four times the width.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                              static_cast<std::size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
                glyph.SetPixel(x, y, {p[0], p[1], p[2], p[3]});
                // Nearly invisible pixels, alpha 8 or less, do not widen the box; otherwise a
                // faint fringe would make the emoji smaller in its cell.
                if (p[3] > 8) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        SDL_FreeSurface(rgba);
        if (maxX < 0) {
            throw std::runtime_error("emoji " + codepoints + " rendered empty");
        }
        Image cropped(maxX - minX + 1, maxY - minY + 1);
        for (int y = 0; y < cropped.Height(); ++y) {
            for (int x = 0; x < cropped.Width(); ++x) {
                cropped.SetPixel(x, y, glyph.GetPixel(minX + x, minY + y));
            }
        }
        // A small margin keeps bilinear sampling from bleeding neighbours in.
        const float fit =
            std::min(static_cast<float>(width - 4) / static_cast<float>(cropped.Width()),
                     static_cast<float>(height - 4) / static_cast<float>(cropped.Height()));
        // The lower limit of 1 keeps a very thin crop from rounding to zero, a size Resize cannot
        // divide by.
        const int w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(cropped.Width()) * fit)));
        const int h =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(cropped.Height()) * fit)));
        const Image scaled = Resize(cropped, w, h);
        Image cell(width, height);
        const int ox = (width - w) / 2;
        const int oy = (height - h) / 2;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                cell.SetPixel(ox + x, oy + y, scaled.GetPixel(x, y));
            }
        }
        return cell;
    }

private:
    // The lead byte tells how many bytes follow, and each following byte carries six bits under
    // the mark 0x80. U+1F600 takes the last branch and becomes F0 9F 98 80.
    static void AppendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    TTF_Font* face = nullptr;
};

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // t is where the point projects onto the line, as a fraction of the way from a to b; clamping
    // it makes points beyond an end measure to that end. The ends must differ, because the squared
    // length is the divisor.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Signed distance in pixels to a polygon (negative inside).
float PolygonDistance(float px, float py, const std::vector<std::pair<float, float>>& points) {
    float distance = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is covered without
    // repeating the first point in the list. The list must not be empty.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [ax, ay] = points[j];
        const auto [bx, by] = points[i];
        distance = std::min(distance, SegmentDistance(px, py, ax, ay, bx, by));
        // Even-odd rule: each edge that crosses the point's row to its right flips the state, and
        // an odd number means inside. The strict comparison on both ends counts a corner shared by
        // two edges once, and it also rules out horizontal edges, for which ay - by would be zero.
        if ((by > py) != (ay > py) && px < (ax - bx) * (py - by) / (ay - by) + bx) {
            inside = !inside;
        }
    }
    return inside ? -distance : distance;
}

// Each pixel gets a signed distance d to the shape's edge, negative inside, from which coverage
// and outline both follow; a glow alone skips this and sets its alpha directly. A missing
// colorBottom falls back to the fill, which makes the gradient flat.
Image DrawShape(const nlohmann::json& spec, int width, int height) {
    const std::string shape = spec.at("shape");
    const Rgba fill = ParseColor(spec.value("color", nlohmann::json()), {1, 1, 1, 1});
    const Rgba fillBottom = ParseColor(spec.value("colorBottom", nlohmann::json()), fill);
    const Rgba outline = ParseColor(spec.value("outline", nlohmann::json()), fill);
    // A width given without an outline colour is ignored.
    const float outlineWidth = spec.contains("outline") ? spec.value("outlineWidth", 0.0f) : 0.0f;
    const float radius = spec.value("radius", 0.0f);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The arrow points up; image rows run downwards.
    const std::vector<std::pair<float, float>> arrow = {
        {0.32f * w, h - 1}, {0.68f * w, h - 1}, {0.68f * w, 0.5f * h}, {w - 1, 0.5f * h},
        {0.5f * w, 1},      {1, 0.5f * h},      {0.32f * w, 0.5f * h}};
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances are measured from pixel centres, so the shapes come out symmetric in the
            // cell.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            if (shape == "glow") {
                // d is 0 at the centre and 1 at half the shorter side. Alpha falls with the square
                // of what remains, so halfway out it is 0.25 of the fill's alpha. Gradient and
                // outline do not apply to a glow.
                const float d = std::hypot(px - w * 0.5f, py - h * 0.5f) / (std::min(w, h) * 0.5f);
                const float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f);
                image.SetPixel(x, y, ToBytes({fill.r, fill.g, fill.b, fill.a * a}));
                continue;
            }
            float d = 0.0f;
            if (shape == "roundedRect") {
                // Box distance with rounded corners, half a pixel inside the cell.
                const float hx = w * 0.5f - 0.5f;
                const float hy = h * 0.5f - 0.5f;
                // qx and qy tell how far the pixel lies beyond the box shrunk by the radius; only
                // where both are positive does the corner arc decide. In a 64 x 64 cell with
                // radius 8 the corner pixel has qx = qy = 8, so d = 11.3 - 8 = 3.3 and it stays
                // empty.
                const float qx = std::fabs(px - w * 0.5f) - (hx - radius);
                const float qy = std::fabs(py - h * 0.5f) - (hy - radius);
                d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                    std::min(std::max(qx, qy), 0.0f) - radius;
            } else if (shape == "circle") {
                d = std::hypot(px - w * 0.5f, py - h * 0.5f) - (std::min(w, h) * 0.5f - 1.0f);
            } else if (shape == "arrow") {
                d = PolygonDistance(px, py, arrow);
            } else {
                throw std::runtime_error("unknown shape " + shape);
            }
            // The edge is softened over one pixel: d of -0.5 or less is fully covered, 0 is half
            // covered, and 0.5 or more is empty.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float t = py / h;
            Rgba c{fill.r + (fillBottom.r - fill.r) * t, fill.g + (fillBottom.g - fill.g) * t,
                   fill.b + (fillBottom.b - fill.b) * t, fill.a + (fillBottom.a - fill.a) * t};
            if (outlineWidth > 0.0f) {
                // The outline lies inside the shape, so it does not make the shape larger. With a
                // width of 3, edge is 0 at d = -3.5, 0.5 at d = -3 and 1 from d = -2.5 outwards.
                const float edge = std::clamp(d + outlineWidth + 0.5f, 0.0f, 1.0f);
                c = {c.r + (outline.r - c.r) * edge, c.g + (outline.g - c.g) * edge,
                     c.b + (outline.b - c.b) * edge, c.a + (outline.a - c.a) * edge};
            }
            // Coverage goes into alpha alone, because the image holds straight alpha; scaling the
            // colour as well would darken the rim.
            c.a *= coverage;
            image.SetPixel(x, y, ToBytes(c));
        }
    }
    return image;
}

// Multiplies channel by channel, alpha included, so white changes nothing and black pixels stay
// black under any tint.
void Tint(Image& image, Rgba tint) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color32 c = image.GetPixel(x, y);
            image.SetPixel(x, y,
                           ToBytes({c.r / 255.0f * tint.r, c.g / 255.0f * tint.g,
                                    c.b / 255.0f * tint.b, c.a / 255.0f * tint.a}));
        }
    }
}

// Works in three passes: render all sprites, assign each a place on a shelf, then copy the pixels
// and write the table. Packing needs all the sizes first because it goes by height.
void BuildAtlas(const std::string& name, const nlohmann::json& spec, const EmojiRenderer& emoji,
                const std::filesystem::path& out) {
    constexpr int PADDING = 2;
    constexpr int ATLAS_WIDTH = 1024;
    struct Placed {
        std::string name;
        Image image;
        int x = 0;
        int y = 0;
        nlohmann::json border;
    };
    std::vector<Placed> placed;
    for (const auto& [spriteName, sprite] : spec.at("sprites").items()) {
        const int width = sprite.at("size").at(0);
        const int height = sprite.at("size").at(1);
        // A sprite with an "emoji" key is rendered from the face even if it also names a shape.
        Image image = sprite.contains("emoji") ? emoji.Render(sprite.at("emoji"), width, height)
                                               : DrawShape(sprite, width, height);
        if (sprite.contains("tint")) {
            Tint(image, ParseColor(sprite["tint"], {1, 1, 1, 1}));
        }
        placed.push_back(
            {spriteName, std::move(image), 0, 0, sprite.value("border", nlohmann::json())});
    }
    // Shelves, tallest first.
    std::vector<Placed*> order;
    // The pointers are taken only once the vector is complete; a later push_back could move the
    // elements and leave them dangling.
    for (auto& p : placed) {
        order.push_back(&p);
    }
    // Going from tall to short wastes little space, as the first sprite on a shelf sets its
    // height. The stable sort keeps equal heights in their reading order, so the same manifest
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
        return a->image.Height() > b->image.Height();
    });
    int x = PADDING;
    int y = PADDING;
    int shelf = 0;
    for (Placed* p : order) {
        // Padding is needed on the right as well, so a sprite 1020 wide just fits: 2 + 1020 + 2 =
        // 1024.
        if (x + p->image.Width() + PADDING > ATLAS_WIDTH) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        p->x = x;
        p->y = y;
        x += p->image.Width() + PADDING;
        shelf = std::max(shelf, p->image.Height());
    }
    // The height is the smallest power of two that holds the last shelf and its padding: y = 100
    // with a shelf of 60 needs 162 and gets 256.
    int height = 1;
    while (height < y + shelf + PADDING) {
        height *= 2;
    }
    Image atlas(ATLAS_WIDTH, height);
    // The ordered variant writes keys in the order they are added here instead of sorting them.
    nlohmann::ordered_json table;
    table["pixelsPerUnit"] = spec.value("pixelsPerUnit", 100);
    table["sprites"] = nlohmann::ordered_json::array();
    // This walks the sprites in reading order, not shelf order, so a change in packing does not
    // reorder the table.
    for (const Placed& p : placed) {
        for (int py = 0; py < p.image.Height(); ++py) {
            for (int px = 0; px < p.image.Width(); ++px) {
                atlas.SetPixel(p.x + px, p.y + py, p.image.GetPixel(px, py));
            }
        }
        nlohmann::ordered_json entry;
        entry["name"] = p.name;
        entry["x"] = p.x;
        entry["y"] = p.y;
        entry["width"] = p.image.Width();
        entry["height"] = p.image.Height();
        // The manifest gives borders as [left, bottom, right, top]. Anything but an array of four
        // leaves the key out of the entry.
        if (p.border.is_array() && p.border.size() == 4) {
            entry["border"] = {{"left", p.border[0]},
                               {"bottom", p.border[1]},
                               {"right", p.border[2]},
                               {"top", p.border[3]}};
        }
        table["sprites"].push_back(entry);
    }
    if (!atlas.SavePng(out / (name + ".png"))) {
        throw std::runtime_error("cannot write " + (out / (name + ".png")).string());
    }
    std::ofstream(out / (name + ".json")) << table.dump(2) << '\n';
}

} // namespace

// Exit status 2 means wrong arguments and 1 a failed build, with the reason on stderr. Atlases are
// written one by one, so those finished before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: atlas_builder <manifest.json> <output folder> <emoji font file>\n";
        return 2;
    }
    try {
        std::ifstream manifestFile(argv[1]);
        const nlohmann::json manifest = nlohmann::json::parse(manifestFile);
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        // One renderer serves all atlases, and its font must open even if the manifest contains
        // only shapes.
        const EmojiRenderer emoji(argv[3]);
        for (const auto& [name, spec] : manifest.items()) {
            // A top-level key starting with an underscore is skipped, so it may hold data that is
            // not an atlas.
            if (!name.empty() && name[0] == '_') {
                continue;
            }
            BuildAtlas(name, spec, emoji, out);
        }
    } catch (const std::exception& e) {
        std::cerr << "atlas_builder: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
