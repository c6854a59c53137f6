// A sprite drawn through a kept picture lays the very pixels a direct draw does, on the first
// frame and on every frame after, and is drawn afresh when its texture's pixels, its rectangle or
// its mode change.

#include "engine/render/RenderContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using namespace Engine;

constexpr int WIDTH = 96;
constexpr int HEIGHT = 64;
// Packed with alpha in the top byte and red in the lowest: r 16, g 32, b 48, opaque. Since it
// isn't black, a partly transparent texel blended twice or not at all gives another value.
constexpr std::uint32_t BACKGROUND = 0xFF302010;

// A 12 x 10 picture of distinct, partly transparent texels, so any sampling difference shows.
std::shared_ptr<Texture> PatternTexture() {
    Engine::Image image(12, 10, PixelFormat::RGBA32, {0, 0, 0, 0});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The largest values, 20 * 11 = 220, 25 * 9 = 225 and 7 * 20 = 140, fit a byte, so no
            // channel wraps. Texels where x + y divides by 3 get alpha 128, which lays
            // half-transparent diagonals across the picture.
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(25 * y),
                            static_cast<std::uint8_t>(7 * (x + y)),
                            static_cast<std::uint8_t>((x + y) % 3 == 0 ? 128 : 255)});
        }
    }
    return Texture::FromImage("Pattern", image);
}

struct Draw {
    Rect rect;
    Color tint{1, 1, 1, 1};
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    bool flipX = false;
    bool flipY = false;
    PixelRect clip{0, 0, WIDTH, HEIGHT};
};

// The target after the sprite is drawn once over the background, through `keep` or directly.
std::vector<std::uint32_t> Drawn(const Sprite& sprite, const Draw& draw, KeptPicture* keep) {
    // Each call starts from a new target, so two results can differ only through the draw itself
    // or through what `keep` carries over from an earlier call.
    PixelBuffer target(WIDTH, HEIGHT, BACKGROUND);
    RenderContext context(target, nullptr);
    context.SetClip(draw.clip);
    context.DrawSprite(sprite, draw.rect, draw.tint, draw.mode, draw.flipX, draw.flipY, 1.5f, keep);
    return target.Pixels();
}

TEST(KeptPictureTest, KeptDrawsLayTheDirectDrawsPixelsFrameAfterFrame) {
    const std::shared_ptr<Texture> texture = PatternTexture();
    auto sprite = Sprite::Create(texture);
    sprite->border = {3, 2, 4, 3};
    struct Case {
        const char* name;
        Draw draw;
    };
    const Case cases[] = {
        {"scaled up at a fraction of a pixel", {{10.3f, 7.6f, 41.5f, 29.25f}}},
        {"scaled down", {{5.0f, 5.0f, 7.0f, 6.0f}}},
        {"sliced", {{12.5f, 4.25f, 60.0f, 40.5f}, {1, 1, 1, 1}, SpriteDrawMode::Sliced}},
        {"sliced and mirrored",
         {{12.5f, 4.25f, 60.0f, 40.5f}, {1, 1, 1, 1}, SpriteDrawMode::Sliced, true, true}},
        {"faded", {{20.0f, 10.0f, 30.0f, 30.0f}, {1, 1, 1, 0.4f}}},
        {"tinted",
         {{20.0f, 10.0f, 30.0f, 30.0f}, {0.2f, 0.9f, 0.5f, 0.8f}, SpriteDrawMode::Sliced}},
        {"clipped",
         {{8.0f, 8.0f, 50.0f, 40.0f},
          {1, 1, 1, 1},
          SpriteDrawMode::Sliced,
          false,
          false,
          {20, 15, 17, 9}}},
        {"partly off the target", {{-20.0f, 40.0f, 70.0f, 50.0f}}},
        {"at its own size on whole pixels", {{30.0f, 20.0f, 12.0f, 10.0f}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> direct = Drawn(*sprite, c.draw, nullptr);
        // A new kept picture for each case: the first draw through it has nothing to reuse, and
        // the second repeats the same draw with whatever the first left there.
        KeptPicture keep;
        EXPECT_EQ(Drawn(*sprite, c.draw, &keep), direct) << c.name << ", first frame";
        EXPECT_EQ(Drawn(*sprite, c.draw, &keep), direct) << c.name << ", second frame";
    }
}

// One kept picture goes through every step and the changes add up, so before each comparison it
// holds the result of the previous state. A change it failed to notice would lay those old pixels,
// while the direct draw beside it shows the new ones.
TEST(KeptPictureTest, ChangedPixelsRectanglesAndModesAreDrawnAfresh) {
    const std::shared_ptr<Texture> texture = PatternTexture();
    auto sprite = Sprite::Create(texture);
    sprite->border = {3, 2, 4, 3};
    KeptPicture keep;
    Draw draw{{10.3f, 7.6f, 41.5f, 29.25f}};
    (void)Drawn(*sprite, draw, &keep);
    // Proves that the first draw really stored something; otherwise the comparisons below could
    // pass without a kept picture ever being put to the test.
    EXPECT_FALSE(keep.IsEmpty());

    // The sprite, the texture object and the rectangle stay the same here, so recognising the
    // texture by its identity alone would not be enough to notice the change.
    texture->Pixels().Fill(0xFF0000FF); // the texture's pixels written over
    EXPECT_EQ(Drawn(*sprite, draw, &keep), Drawn(*sprite, draw, nullptr)) << "new pixels";
    draw.rect.x += 3.5f;
    EXPECT_EQ(Drawn(*sprite, draw, &keep), Drawn(*sprite, draw, nullptr)) << "moved";
    draw.mode = SpriteDrawMode::Sliced;
    EXPECT_EQ(Drawn(*sprite, draw, &keep), Drawn(*sprite, draw, nullptr)) << "sliced";
    sprite->border = {1, 1, 1, 1};
    EXPECT_EQ(Drawn(*sprite, draw, &keep), Drawn(*sprite, draw, nullptr)) << "new border";
    // The rectangle and mode stay as they were, but the sprite and its texture are new objects,
    // while `keep` still holds the picture of the first sprite.
    auto other = Sprite::Create(PatternTexture());
    EXPECT_EQ(Drawn(*other, draw, &keep), Drawn(*other, draw, nullptr)) << "another texture";

    keep.Forget();
    EXPECT_TRUE(keep.IsEmpty());
}

} // namespace
