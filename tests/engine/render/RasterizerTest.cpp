// The compositing routines on small targets: which pixels a quad or fill covers, what each takes
// from the source (exact copies, mirrored, turned, scaled without reaching an atlas neighbour),
// how tints, fades and clips change them, and that a draw kept from the last frame lays down the
// very pixels of a draw sampled afresh.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/Rasterizer.h"

namespace {

using Engine::Color;
using Engine::FilterMode;
using Engine::PixelBuffer;
using Engine::PixelQuad;
using Engine::PixelRect;
using Engine::Rasterizer;
using Engine::SourceStamp;

constexpr std::uint32_t BLACK = 0xFF000000u;
constexpr std::uint32_t RED = 0xFF0000FFu;
constexpr std::uint32_t GREEN = 0xFF00FF00u;
constexpr std::uint32_t BLUE = 0xFFFF0000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

// A 2 x 2 source: red, green on top; blue, white below.
PixelBuffer Quadrants() {
    PixelBuffer source(2, 2);
    source.Row(0)[0] = RED;
    source.Row(0)[1] = GREEN;
    source.Row(1)[0] = BLUE;
    source.Row(1)[1] = WHITE;
    return source;
}

// The target's pixels as rows of letters (r, g, b, w, . for black, ~ for anything else).
std::string Letters(const PixelBuffer& target) {
    std::string out;
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            const std::uint32_t p = target.At(x, y);
            out += p == RED     ? 'r'
                   : p == GREEN ? 'g'
                   : p == BLUE  ? 'b'
                   : p == WHITE ? 'w'
                   : p == BLACK ? '.'
                                : '~';
        }
        out += '/';
    }
    return out;
}

TEST(RasterizerTest, QuadsCoverThePixelsWhoseCentresTheyHoldAndTakeTheirTexels) {
    struct Case {
        const char* name;
        PixelQuad quad;
        PixelRect clip;
        FilterMode filter;
        const char* expected;
    };
    const PixelRect all{0, 0, 4, 4};
    const Case cases[] = {
        {"copy at whole pixels", PixelQuad::Upright(1, 1, 2, 2), all, FilterMode::Bilinear,
         "..../.rg./.bw./..../"},
        {"doubled", PixelQuad::Upright(0, 0, 4, 4), all, FilterMode::Point, "rrgg/rrgg/bbww/bbww/"},
        {"mirrored", {{3, 1}, {-2, 0}, {0, 2}}, all, FilterMode::Point, "..../.gr./.wb./..../"},
        {"turned a quarter",
         {{3, 1}, {0, 2}, {-2, 0}},
         all,
         FilterMode::Point,
         "..../.br./.wg./..../"},
        {"half a pixel off: centres decide", PixelQuad::Upright(0.6f, 0.4f, 2, 2), all,
         FilterMode::Point, ".rg./.bw./..../..../"},
        {"clipped",
         PixelQuad::Upright(0, 0, 4, 4),
         {1, 0, 2, 3},
         FilterMode::Point,
         ".rg./.rg./.bw./..../"},
    };
    for (const Case& c : cases) {
        PixelBuffer target(4, 4, BLACK);
        Rasterizer::DrawQuad(target, c.clip, Quadrants(), {0, 0, 2, 2}, c.quad, Color::White(),
                             c.filter);
        EXPECT_EQ(Letters(target), c.expected) << c.name;
    }
}

TEST(RasterizerTest, ScaledSourceRectanglesNeverReachTheirNeighbours) {
    // One texel of the source drawn large, bilinear: every pixel is that texel, none of the red
    // around it bleeds in at the edges.
    PixelBuffer atlas(3, 3, RED);
    atlas.Row(1)[1] = GREEN;
    for (const PixelQuad& quad :
         {PixelQuad::Upright(0.3f, 0.7f, 9.4f, 9.1f), PixelQuad{{9.5f, 0}, {-9.5f, 0}, {0, 10}}}) {
        PixelBuffer target(10, 10, BLACK);
        Rasterizer::DrawQuad(target, {0, 0, 10, 10}, atlas, {1, 1, 1, 1}, quad, Color::White(),
                             FilterMode::Bilinear);
        int green = 0;
        for (const std::uint32_t p : target.Pixels()) {
            EXPECT_TRUE(p == GREEN || p == BLACK) << std::hex << p;
            green += p == GREEN;
        }
        EXPECT_GE(green, 81);
    }
}

TEST(RasterizerTest, TintsMultiplyEveryChannelAndFadesBlendOverTheTarget) {
    struct Case {
        const char* name;
        Color tint;
        Engine::Color32 expected; // straight colour of the drawn pixel over black
    };
    const Case cases[] = {
        {"white keeps", Color{1, 1, 1, 1}, {255, 255, 255, 255}},
        {"coloured multiplies", Color{1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {"faded blends", Color{1, 1, 1, 0.5f}, {128, 128, 128, 255}},
        {"coloured and faded", Color{0, 0, 1, 0.5f}, {0, 0, 128, 255}},
        {"invisible draws nothing", Color{1, 1, 1, 0}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        PixelBuffer target(2, 2, BLACK);
        const PixelBuffer white(1, 1, WHITE);
        // Drawn scaled (a transformed source) and at its own size (a plain copy).
        for (const PixelQuad& quad :
             {PixelQuad::Upright(0, 0, 2, 1), PixelQuad::Upright(0, 1, 1, 1)}) {
            Rasterizer::DrawQuad(target, {0, 0, 2, 2}, white, {0, 0, 1, 1}, quad, c.tint);
        }
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
            const Engine::Color32 got = PixelBuffer::Unpack(target.At(x, y));
            EXPECT_NEAR(got.r, c.expected.r, 2) << c.name;
            EXPECT_NEAR(got.g, c.expected.g, 2) << c.name;
            EXPECT_NEAR(got.b, c.expected.b, 2) << c.name;
            EXPECT_EQ(got.a, 255) << c.name;
        }
        EXPECT_EQ(target.At(1, 1), BLACK) << c.name;
    }
}

TEST(RasterizerTest, FillsBlendInsideTheirRectangleAndClip) {
    PixelBuffer target(4, 3, BLACK);
    Rasterizer::FillRect(target, {0, 0, 3, 3}, 0.6f, 0.5f, 9.0f, 1.4f, Color{1, 0, 0, 1});
    Rasterizer::FillRect(target, {0, 0, 4, 3}, 0, 2, 4, 3, Color{0, 0, 1, 0.5f});
    EXPECT_EQ(Letters(target), ".rr./..../~~~~/");
    const Engine::Color32 half = PixelBuffer::Unpack(target.At(0, 2));
    EXPECT_NEAR(half.b, 128, 2);
    EXPECT_EQ(half.r, 0);
}

// A 7 x 5 source of distinct, partly transparent premultiplied texels.
PixelBuffer Pattern(int seed) {
    PixelBuffer source(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const auto a = static_cast<std::uint32_t>((x + y + seed) % 3 == 0 ? 128 : 255);
            const auto c = [&](int v) { return static_cast<std::uint32_t>(v % 256) * a / 255; };
            source.Row(y)[x] =
                c(30 * x + seed) | (c(45 * y) << 8) | (c(11 * (x + y)) << 16) | (a << 24);
        }
    }
    return source;
}

struct SampledDraw {
    const char* name;
    PixelQuad quad;
    Color tint;
    FilterMode filter;
    PixelRect clip{0, 0, 16, 12};
};

const SampledDraw SAMPLED_DRAWS[] = {
    {"a fraction of a pixel off", PixelQuad::Upright(2.3f, 1.6f, 6, 4), Color::White(),
     FilterMode::Bilinear},
    {"scaled, nearest", PixelQuad::Upright(1, 1, 13, 9), Color::White(), FilterMode::Point},
    {"scaled and faded", PixelQuad::Upright(0.5f, 0.25f, 11, 7.5f), Color{1, 1, 1, 0.6f},
     FilterMode::Bilinear},
    {"turned", {{8, 0.5f}, {5, 5}, {-4, 4}}, Color::White(), FilterMode::Bilinear},
    {"tinted in colour at its own size", PixelQuad::Upright(3, 2, 6, 4), Color{1, 0.4f, 0.2f, 0.9f},
     FilterMode::Bilinear},
    {"tinted, scaled and clipped", PixelQuad::Upright(0, 0, 15, 11), Color{0.3f, 1, 0.5f, 1},
     FilterMode::Bilinear, PixelRect{2, 3, 9, 6}},
};

// The target after one draw of the pattern over a background, kept (with a stamp) or not.
std::vector<std::uint32_t> DrawnOnce(const PixelBuffer& source, const SampledDraw& draw,
                                     SourceStamp stamp) {
    PixelBuffer target(16, 12, 0xFF402010u);
    Rasterizer::DrawQuad(target, draw.clip, source, {0, 0, 6, 5}, draw.quad, draw.tint, draw.filter,
                         0, 0, stamp);
    return target.Pixels();
}

TEST(RasterizerTest, DrawsKeptFromTheLastFrameLayTheVeryPixelsOfDrawsSampledAfresh) {
    Rasterizer::EndFrame();
    Rasterizer::EndFrame(); // nothing kept from earlier tests
    const PixelBuffer source = Pattern(0);
    const SourceStamp stamp = Rasterizer::NewStamp();
    const std::size_t keptBefore = Rasterizer::KeptSampleDraws();
    for (int frame = 0; frame < 3; ++frame) {
        for (const SampledDraw& draw : SAMPLED_DRAWS) {
            EXPECT_EQ(DrawnOnce(source, draw, stamp), DrawnOnce(source, draw, 0))
                << draw.name << ", frame " << frame;
        }
        Rasterizer::EndFrame();
    }
    // Noted in the first frame, kept from the second on.
    const std::size_t draws = sizeof(SAMPLED_DRAWS) / sizeof(SAMPLED_DRAWS[0]);
    EXPECT_EQ(Rasterizer::KeptSampleDraws() - keptBefore, 2 * draws);
    EXPECT_GT(Rasterizer::KeptSamplePixels(), 0u);
    // Frames that draw none of them let them go.
    Rasterizer::EndFrame();
    EXPECT_EQ(Rasterizer::KeptSamplePixels(), 0u);
}

TEST(RasterizerTest, ASourceWithANewStampIsSampledAfreshAndPlainCopiesAreNeverKept) {
    Rasterizer::EndFrame();
    Rasterizer::EndFrame();
    PixelBuffer source = Pattern(0);
    const SampledDraw& draw = SAMPLED_DRAWS[0];
    SourceStamp stamp = Rasterizer::NewStamp();
    for (int frame = 0; frame < 2; ++frame) {
        DrawnOnce(source, draw, stamp);
        Rasterizer::EndFrame();
    }
    // The same buffer, new pixels: a new stamp draws them, not the kept ones.
    source = Pattern(5);
    stamp = Rasterizer::NewStamp();
    EXPECT_EQ(DrawnOnce(source, draw, stamp), DrawnOnce(source, draw, 0));
    Rasterizer::EndFrame();
    EXPECT_EQ(DrawnOnce(source, draw, stamp), DrawnOnce(source, draw, 0));
    Rasterizer::EndFrame();
    Rasterizer::EndFrame();

    // At its own size on whole pixels, or only faded, a draw is one pass already.
    const std::size_t keptBefore = Rasterizer::KeptSampleDraws();
    for (int frame = 0; frame < 3; ++frame) {
        for (const Color tint : {Color::White(), Color{1, 1, 1, 0.5f}}) {
            const SampledDraw copy{"copy", PixelQuad::Upright(4, 3, 6, 5), tint,
                                   FilterMode::Bilinear};
            EXPECT_EQ(DrawnOnce(source, copy, stamp), DrawnOnce(source, copy, 0));
        }
        Rasterizer::EndFrame();
    }
    EXPECT_EQ(Rasterizer::KeptSampleDraws(), keptBefore);
    EXPECT_EQ(Rasterizer::KeptSamplePixels(), 0u);
}

} // namespace
