// Drawing order, blending and sizes, checked on the pixels of a headless screen. The camera shows
// 10 world units across 100 pixels of height, so one unit is 10 pixels and the screen centre
// (100, 50) is the world origin.

#include <gtest/gtest.h>

#include "engine/render/Drawable.h"
#include "engine/render/RenderLayers.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace Engine;
using RenderTest::Describe;
using RenderTest::Near;
using RenderTest::RenderFixture;

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
// The bytes an opaque sprite of the matching colour above leaves on the screen, compared exactly.
constexpr Color32 RED32{255, 0, 0, 255};
constexpr Color32 GREEN32{0, 255, 0, 255};
constexpr Color32 BLUE32{0, 0, 255, 255};
// What the screen shows where nothing is drawn.
constexpr Color32 BLACK32{0, 0, 0, 255};

// Gives every test the same camera, with a half-height of 5 units, so a world point (x, y) lands
// on pixel (100 + 10x, 50 - 10y); pixel rows count downwards. A sprite of 2 x 2 units at the
// origin covers pixels 90 to 109 across and 40 to 59 down.
class DrawOrderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeCamera(5.0f);
    }
    // Draws a new frame before reading, so changes made since the last one show; a Pixel call
    // after it reads that same frame.
    Color32 Centre() { return PixelAfterFrame(100, 50); }
};

TEST_F(DrawOrderTest, SortingLayerThenOrderThenHierarchyDecideWhatIsOnTop) {
    struct Case {
        const char* what;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Color32 expected; // first is red, second (later in the hierarchy) is green
    };
    // Each row changes the deciding key while the weaker ones favour the other sprite or tie. In
    // the last row red would lose to green if an unknown layer sorted below Default or was not
    // drawn.
    const Case cases[] = {
        {"equal: the later object", "Default", 0, "Default", 0, GREEN32},
        {"higher order wins over hierarchy", "Default", 3, "Default", 1, RED32},
        {"negative orders", "Default", -1, "Default", -2, RED32},
        {"the later layer wins over order", "UI", -100, "Default", 100, RED32},
        {"unknown layers count as Default", "NoSuchLayer", 1, "Default", 0, RED32},
    };
    for (const Case& c : cases) {
        // Both sprites cover the same square, so the centre pixel shows whichever was drawn last.
        SpriteRenderer& first = MakeSprite("First", 0, 0, {2, 2}, RED);
        first.sortingLayerName = c.firstLayer;
        first.sortingOrder = c.firstOrder;
        SpriteRenderer& second = MakeSprite("Second", 0, 0, {2, 2}, GREEN);
        second.sortingLayerName = c.secondLayer;
        second.sortingOrder = c.secondOrder;
        const Color32 got = Centre();
        EXPECT_EQ(got, c.expected) << c.what << ": " << Describe(got);
        // Sprites left over from one case would cover the centre in the next.
        SceneObject::Destroy(&first.GetSceneObject());
        SceneObject::Destroy(&second.GetSceneObject());
    }
}

TEST_F(DrawOrderTest, AddedSortingLayersDrawInTheirPlace) {
    SortingLayers::Insert("Background", 0);
    SortingLayers::Add("Overlay");
    EXPECT_EQ(SortingLayers::Names(),
              (std::vector<std::string>{"Background", "Default", "UI", "Overlay"}));
    // The sprites are created in the reverse of their layers' order, so hierarchy alone would
    // leave blue on top; red shows that the layers decide.
    MakeSprite("Overlay", 0, 0, {2, 2}, RED).sortingLayerName = "Overlay";
    MakeSprite("Ui", 0, 0, {2, 2}, GREEN).sortingLayerName = "UI";
    MakeSprite("Back", 0, 0, {2, 2}, BLUE).sortingLayerName = "Background";
    EXPECT_EQ(Centre(), RED32);
}

TEST_F(DrawOrderTest, ASortingGroupDrawsItsSubtreeTogetherAtTheGroupsPlace) {
    // The group's children have high orders, but the group as a whole sits at order 0, below the
    // blue sprite at order 1; inside the group the green child is above the red one by order.
    SceneObject* group = SceneObject::Create("Group");
    group->AddComponent<SortingGroup>().sortingOrder = 0;
    MakeSprite("GroupGreen", 0, 0, {2, 2}, GREEN, group).sortingOrder = 50;
    MakeSprite("GroupRed", 0, 0, {4, 4}, RED, group).sortingOrder = 40;
    // Across the middle row, green covers pixels 90 to 109, red 80 to 119 and blue 100 to 119.
    // Pixel 100 is therefore shared by all three, 95 by green and red, and 85 is red's alone.
    SpriteRenderer& blue = MakeSprite("Blue", 1, 0, {2, 2}, BLUE);
    blue.sortingOrder = 1;

    driver.Step(1.0 / 60.0);
    EXPECT_EQ(Pixel(100, 50), BLUE32) << "blue (order 1) above the whole group (order 0)";
    EXPECT_EQ(Pixel(95, 50), GREEN32) << "inside the group, order 50 above order 40";
    EXPECT_EQ(Pixel(85, 50), RED32);

    // Lifting the group to "UI" at order 100 (as a highlight does) puts all of it on top.
    group->GetComponent<SortingGroup>()->sortingLayerName = "UI";
    group->GetComponent<SortingGroup>()->sortingOrder = 100;
    EXPECT_EQ(PixelAfterFrame(100, 50), GREEN32);
    // Without the group the children sort on their own again: 50 and 40 above blue's 1.
    SceneObject::Destroy(group->GetComponent<SortingGroup>());
    EXPECT_EQ(PixelAfterFrame(100, 50), GREEN32);
    // Green ends at pixel 109, so here only red and blue compete, and red's own order of 40 now
    // beats 1.
    EXPECT_EQ(PixelAfterFrame(115, 50), RED32);
}

TEST_F(DrawOrderTest, CamerasDrawOnlyTheRenderLayersOfTheirMask) {
    SceneObject* parent = SceneObject::Create("Parent");
    MakeSprite("Child", 0, 0, {2, 2}, RED, parent);
    MakeSprite("Other", 0, 0, {1, 1}, GREEN);
    // Only the parent is passed; the child's layer is what shows that the call reaches the
    // subtree.
    RenderLayers::SetLayerRecursively(*parent, RenderLayers::Constants::UI);
    EXPECT_EQ(parent->Child(0)->Layer(), RenderLayers::Constants::UI);

    Camera* camera = Camera::Main();
    camera->cullingMask = RenderLayers::GetMask({"Default"});
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(Pixel(100, 50), GREEN32);
    // Green lies above red at the centre and would hide it there either way. Pixel 108 is inside
    // red (90 to 109) but outside green (95 to 104), so black here proves that red was skipped.
    EXPECT_EQ(Pixel(108, 50), (Color32{0, 0, 0, 255})) << "the UI layer is not drawn";
    camera->cullingMask = RenderLayers::GetMask({"UI"});
    // Green would cover the centre if its layer were still drawn.
    EXPECT_EQ(PixelAfterFrame(100, 50), RED32);

    const int named = RenderLayers::Define("Board");
    EXPECT_GT(named, RenderLayers::Constants::UI);
    // Name and number convert both ways, and a name that was never defined gives -1 rather than a
    // usable layer.
    EXPECT_EQ(RenderLayers::NameToLayer("Board"), named);
    EXPECT_EQ(RenderLayers::LayerToName(named), "Board");
    EXPECT_EQ(RenderLayers::NameToLayer("Missing"), -1);
}

TEST_F(DrawOrderTest, AHalfTransparentSpriteBlendsWithWhatIsBelow) {
    MakeSprite("Blue", 0, 0, {2, 2}, BLUE);
    MakeSprite("Red", 0, 0, {2, 2}, {1, 0, 0, 0.5f});
    const Color32 got = Centre();
    // Half of 255 is 127.5 for both red and blue, which may round either way, hence Near instead
    // of an exact match.
    EXPECT_TRUE(Near(got, {128, 0, 127, 255})) << Describe(got);

    // Over the background only, a quarter-opaque white lightens it by a quarter.
    MakeSprite("Veil", 5, 0, {2, 2}, {1, 1, 1, 0.25f});
    // The veil covers pixels 140 to 159, clear of the other two sprites, and 0.25 * 255 = 63.75
    // over black gives 64.
    const Color32 veiled = PixelAfterFrame(150, 50);
    EXPECT_TRUE(Near(veiled, {64, 64, 64, 255})) << Describe(veiled);
}

TEST_F(DrawOrderTest, ASpriteAtASetDrawSizeCoversThatManyPixels) {
    struct Case {
        Vector2 size;
        Vector3 scale;
        int width;
        int height;
    };
    const Case cases[] = {
        {{3, 2}, {1, 1, 1}, 30, 20},    {{1, 1}, {1, 1, 1}, 10, 10},
        {{2, 4}, {2, 0.5f, 1}, 40, 20}, {{0.5f, 6}, {1, 1, 1}, 5, 60},
        {{1, 12}, {1, 1, 1}, 10, 120}, // clipped by the 100-pixel-high screen
    };
    // The expected size is the draw size times the scale times 10 pixels: {2, 4} scaled by {2,
    // 0.5} is 4 x 2 units, or 40 x 20 pixels.
    for (const Case& c : cases) {
        SpriteRenderer& sprite = MakeSprite("Sized", 0, 0, c.size, RED);
        sprite.GetTransform().SetLocalScale(c.scale);
        driver.Step(1.0 / 60.0);
        int count = 0;
        // The bounds start inside out, so the first red pixel sets all four; if none is found the
        // width comes out as -200 and the check fails.
        int minX = WIDTH;
        int maxX = -1;
        int minY = HEIGHT;
        int maxY = -1;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                if (Pixel(x, y) == RED32) {
                    ++count;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        const int expectedHeight = std::min(c.height, HEIGHT);
        EXPECT_EQ(maxX - minX + 1, c.width);
        EXPECT_EQ(maxY - minY + 1, expectedHeight);
        // The bounds alone would accept a shape with holes; the count shows that the whole
        // rectangle is filled.
        EXPECT_EQ(count, c.width * expectedHeight);
        // The next case counts every red pixel on the screen, so this sprite must be gone by then.
        SceneObject::Destroy(&sprite.GetSceneObject());
    }
}

TEST_F(DrawOrderTest, ASlicedSpriteKeepsItsCornersAtAnySize) {
    // A 6x6 texture: a 2-texel red frame around a green centre, 1 texel per world unit.
    Image image(6, 6, PixelFormat::RGBA32, RED32);
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) {
            image.SetPixel(x, y, GREEN32);
        }
    }
    auto texture = Texture::FromImage("Frame", image);
    // Point filtering keeps red and green from mixing where they meet, so the pixels can be
    // compared exactly.
    texture->filterMode = FilterMode::Point;
    auto frame = Sprite::Create(texture, 1.0f);
    frame->border = {2, 2, 2, 2};
    SpriteRenderer& sprite = MakeSprite("Frame", 0, 0, {16, 8}, RED);
    sprite.sprite = frame;
    // White keeps the picture's own colours, where the RED given to MakeSprite would tint them.
    sprite.color = Color::White();
    driver.Step(1.0 / 60.0);
    // 16 x 8 units = 160 x 80 pixels from (20, 10); borders stay 2 units = 20 pixels.
    EXPECT_EQ(Pixel(25, 50), RED32) << "left border";
    // The border ends at pixel 20 + 20 = 40. Stretching the whole picture evenly would make the
    // left third 53 pixels wide, and this pixel would still be red.
    EXPECT_EQ(Pixel(41, 50), GREEN32) << "centre starts after 20 pixels";
    EXPECT_EQ(Pixel(158, 50), GREEN32);
    EXPECT_EQ(Pixel(161, 50), RED32) << "right border";
    EXPECT_EQ(Pixel(100, 29), RED32) << "top border";
    EXPECT_EQ(Pixel(100, 31), GREEN32);
}

TEST_F(DrawOrderTest, FlippedSpritesMirrorTheirPicture) {
    Image image(2, 1, PixelFormat::RGBA32, RED32);
    // The left texel stays red and the right one turns blue, so the two halves tell which way
    // round the picture is drawn.
    image.SetPixel(1, 0, BLUE32);
    auto texture = Texture::FromImage("Pair", image);
    texture->filterMode = FilterMode::Point;
    SpriteRenderer& sprite = MakeSprite("Pair", 0, 0, {4, 2}, RED);
    sprite.sprite = Sprite::Create(texture, 1.0f);
    sprite.color = Color::White();
    // The {4, 2} given to MakeSprite no longer counts: the picture covers pixels 90 to 109,
    // whereas at 4 units it would reach from 80 and colour pixel 85.
    sprite.drawMode = SpriteDrawMode::Simple; // natural size: 2 x 1 units
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(Pixel(95, 50), RED32);
    EXPECT_EQ(Pixel(105, 50), BLUE32);
    EXPECT_EQ(Pixel(85, 50), (Color32{0, 0, 0, 255})) << "two units wide";
    // The halves swap within the same 20 pixels; the sprite itself does not move.
    sprite.flipX = true;
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(Pixel(95, 50), BLUE32);
    EXPECT_EQ(Pixel(105, 50), RED32);
}

TEST_F(DrawOrderTest, WhatFramesKeepForTheNextFollowsChangesMadeBetweenThem) {
    // Red and green overlap at the centre; a picture of its own, drawn at its own size (a plain
    // copy of its pixels), sits at (3, 3).
    SpriteRenderer& red = MakeSprite("Red", 0, 0, {2, 2}, RED);
    SpriteRenderer& green = MakeSprite("Green", 0, 0, {2, 2}, GREEN);
    auto texture = Texture::FromImage("Own", Image(20, 20, PixelFormat::RGBA32, RED32));
    SpriteRenderer& own = MakeSprite("Own", 3, 3, {2, 2}, RED);
    // 20 texels at 10 per unit make 2 units, which the camera shows as 20 pixels, one texel to a
    // pixel.
    own.sprite = Sprite::Create(texture, 10.0f);
    own.color = Color::White();
    own.drawMode = SpriteDrawMode::Simple;
    // At x = 40 its centre would fall on pixel 500, far beyond the 200-pixel width.
    SpriteRenderer& away = MakeSprite("Away", 40, 0, {2, 2}, BLUE);
    EXPECT_EQ(Centre(), GREEN32) << "the later object";
    EXPECT_EQ(Pixel(130, 20), RED32);
    EXPECT_EQ(renderer.LastDrawCount(), 3u) << "the sprite outside the view is left out";

    red.sortingOrder = 1;
    EXPECT_EQ(Centre(), RED32) << "an order changed";
    // Red still has the higher order, so only the layer can bring green back on top.
    green.sortingLayerName = "UI";
    EXPECT_EQ(Centre(), GREEN32) << "a layer changed";
    green.GetTransform().SetPosition({-3, 0, 0});
    EXPECT_EQ(Centre(), RED32) << "a sprite moved";
    EXPECT_EQ(Pixel(70, 50), GREEN32);
    // The pixels are overwritten in place while the sprite and texture objects stay the same, so
    // the next frame has to notice the new contents by itself.
    for (std::uint32_t& p : texture->Pixels().Pixels()) {
        p = PixelBuffer::Pack(BLUE32);
    }
    EXPECT_EQ(PixelAfterFrame(130, 20), BLUE32) << "a picture's pixels changed";

    away.GetTransform().SetPosition({3, -3, 0});
    // World x now lands on pixel 100 + 10(x - 3): the origin moves to pixel 70 and x = 3 to the
    // centre.
    Camera::Main()->GetTransform().SetPosition({3, 0, -10});
    EXPECT_EQ(PixelAfterFrame(100, 50), BLACK32) << "the camera moved: nothing at (3, 0)";
    // Green stood on this pixel before the camera moved, so a position kept from the last frame
    // would show green.
    EXPECT_EQ(Pixel(70, 50), RED32) << "red at the origin, three units left of the centre";
    EXPECT_EQ(Pixel(100, 20), BLUE32) << "the picture at (3, 3)";
    EXPECT_EQ(Pixel(100, 80), BLUE32) << "the sprite brought into view";
    // Green, at x = -3, now lands on pixel 40 and is still in view, so all four sprites are drawn.
    EXPECT_EQ(renderer.LastDrawCount(), 4u);
}

} // namespace
