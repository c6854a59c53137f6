/*
 * Draws images in each fill and slice mode and reads back pixels that should or should not be
 * covered. Most checks pair a point inside the expected shape with one outside it, so an image
 * drawn whole fails as surely as one not drawn at all. The sprites are made from small
 * single-colour textures in memory, which leaves geometry as the one thing that can change a
 * pixel.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;
using UiTest::UiFixture;

class ImageTest : public UiFixture {
protected:
    // Looks at red alone with a threshold at half, so slight blending doesn't tip the result. It
    // suits the red image used here.
    static bool Lit(Color32 c) { return c.r > 128; }
};

TEST_F(ImageTest, FilledImagesCoverThePartTheirAmountAsks) {
    // A 100 x 100 red image centred at (200, 100): x 150-250, y 50-150.
    Ui::Image& image = MakeImage("Fill", {100, 100}, {}, {1, 0, 0, 1});
    image.type = Ui::Image::Type::Filled;
    struct Case {
        const char* name;
        Ui::Image::FillMethod method;
        int origin;
        float amount;
        Vector2 lit;
        Vector2 dark;
    };
    // The points follow from the 100-pixel square. An amount of 0.3 covers x 150 to 180 from the
    // left and 220 to 250 from the right, so the middle stays dark in both. Three quarters of a
    // turn from the bottom passes the left side and the top, leaving the lower right dark.
    const Case cases[] = {
        {"left third", Ui::Image::FillMethod::Horizontal, 0, 0.3f, {160, 100}, {200, 100}},
        {"from the right", Ui::Image::FillMethod::Horizontal, 1, 0.3f, {240, 100}, {200, 100}},
        {"bottom half", Ui::Image::FillMethod::Vertical, 0, 0.5f, {200, 60}, {200, 140}},
        {"top half", Ui::Image::FillMethod::Vertical, 1, 0.5f, {200, 140}, {200, 60}},
        // From the bottom clockwise a quarter turn reaches the left side.
        {"radial quarter", Ui::Image::FillMethod::Radial360, 0, 0.25f, {170, 70}, {230, 70}},
        {"radial three quarters",
         Ui::Image::FillMethod::Radial360,
         0,
         0.75f,
         {230, 140},
         {230, 60}},
    };
    // One image serves all the cases, so method, origin and amount are set anew each time and
    // nothing carries over.
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        const int lx = static_cast<int>(c.lit.x);
        const int ly = static_cast<int>(c.lit.y);
        EXPECT_TRUE(Lit(PixelAfterFrame(lx, ly))) << c.name;
        EXPECT_FALSE(Lit(PixelAfterFrame(static_cast<int>(c.dark.x), static_cast<int>(c.dark.y))))
            << c.name;
    }
    image.fillAmount = 0;
    EXPECT_FALSE(Lit(PixelAfterFrame(200, 100))) << "an empty fill draws nothing";
}

TEST_F(ImageTest, ASlicedImageFillsAlongItsLengthAndAPreservedAspectIsCentred) {
    Ui::Image& bar = MakeImage("Bar", {200, 20}, {0, 60}, {0, 1, 0, 1});
    bar.type = Ui::Image::Type::Sliced;
    // The fill amount also shortens a sliced image: a quarter of its 200 pixels is 50, so 120 is
    // covered and 180 is not.
    bar.fillAmount = 0.25f;
    // x 100-300: a quarter reaches 150.
    EXPECT_EQ(PixelAfterFrame(120, 160).g, 255);
    EXPECT_EQ(PixelAfterFrame(180, 160).g, 0);

    auto texture = Texture::FromImage(
        "Wide", Engine::Image(40, 20, PixelFormat::RGBA32, {255, 255, 255, 255}));
    Ui::Image& picture = MakeImage("Picture", {100, 100}, {0, -40});
    picture.sprite = Sprite::Create(texture);
    // The texture's 2:1 shape limits the height to 50 and leaves 50 to share, 25 below and 25
    // above: 10 + 25 = 35. The pixel at y 20 is therefore inside the element but outside the
    // picture.
    picture.preserveAspect = true;
    // 2:1 inside 100 x 100 at (150-250, 10-110): 100 x 50 at y 35-85.
    const Rect drawn = picture.DrawnRect(picture.ScreenRect());
    EXPECT_FLOAT_EQ(drawn.height, 50);
    EXPECT_FLOAT_EQ(drawn.y, 35);
    EXPECT_EQ(PixelAfterFrame(200, 60).r, 255);
    EXPECT_EQ(PixelAfterFrame(200, 20).r, 0);
}

TEST_F(ImageTest, ASlicedSpriteWhoseBordersMeetStretchesTheSeamOverItsMiddle) {
    // A 16 x 8 pill whose left and right borders (8 each) and top and bottom (4 each) leave no
    // middle texels: drawn taller and wider, the middle must still be filled.
    auto texture =
        Texture::FromImage("Pill", Engine::Image(16, 8, PixelFormat::RGBA32, {255, 0, 0, 255}));
    auto sprite = Sprite::Create(texture);
    // Left and right use up all 16 texels across, top and bottom all 8 upwards. The middle piece
    // has no width or height in the texture but still has to cover most of the 120 x 40 element.
    sprite->border = {8, 4, 8, 4};
    Ui::Image& pill = MakeImage("Pill", {120, 40});
    pill.sprite = sprite;
    pill.type = Ui::Image::Type::Sliced;
    EXPECT_EQ(PixelAfterFrame(200, 100), (Color32{255, 0, 0, 255}));
    // This point is 10 pixels in from the left edge at mid-height, so the fill is checked away
    // from the exact centre too.
    EXPECT_EQ(PixelAfterFrame(150, 100), (Color32{255, 0, 0, 255}));
}

TEST_F(ImageTest, ARawImageDrawsItsTexture) {
    // Takes a texture directly, with no sprite in between, and spreads it over the 50 x 50
    // element.
    auto& raw = MakeElement("Raw", {50, 50})->AddComponent<RawImage>();
    raw.texture =
        Texture::FromImage("Blue", Engine::Image(4, 4, PixelFormat::RGBA32, {0, 0, 255, 255}));
    EXPECT_EQ(PixelAfterFrame(200, 100), (Color32{0, 0, 255, 255}));
}

} // namespace
