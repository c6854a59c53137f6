/*
 * Runs whole frames on a headless 200 x 100 screen and reads the pixels back, covering cameras,
 * sprites, world text, render textures and failing components; further tests check image
 * conversion and sprite atlases without a scene. The scene tests place objects, step the driver
 * and then look at the screen, the log or the rasterizer's counters. Those counters are running
 * totals, so a test compares the values before and after its frames. With a camera of half height
 * 5, one world unit is 10 pixels and the origin falls on pixel (100, 50).
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WorldText.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Engine;
using RenderTest::Describe;
using RenderTest::Near;
using RenderTest::RenderFixture;

class RendererTest : public RenderFixture {};

class Counter : public Component {
public:
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};

class Failing : public Component {
protected:
    void OnUpdate() override { throw std::runtime_error("update failed"); }
};

// Throws from the draw phase, where Failing throws from the update phase, so both paths of a frame
// are tried. Its bounds are the single point where its object stands.
class FailingDrawable : public Drawable {
public:
    void Draw(RenderContext&) override { throw std::logic_error("draw failed"); }
    Bounds GetBounds() const override { return Bounds::AtPoint(GetTransform().Position()); }
};

TEST_F(RendererTest, AnExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    MakeCamera(5.0f);
    SceneObject* object = SceneObject::Create("Mixed");
    // One counter sits ahead of the failing component on the same object and the other on a later
    // object, which shows that neither the object's other components nor the following objects
    // lose their update.
    Counter& before = object->AddComponent<Counter>();
    object->AddComponent<Failing>();
    Counter& after = SceneObject::Create("Later")->AddComponent<Counter>();
    SceneObject::Create("BadDraw")->AddComponent<FailingDrawable>();
    // The higher sorting order puts this sprite after the failing drawable, so its red pixel shows
    // that drawing went on past the exception.
    MakeSprite("Drawn", 0, 0, {2, 2}, {1, 0, 0, 1}).sortingOrder = 5;

    LogCapture log;
    driver.Step(1.0 / 60.0);
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(before.updates, 2);
    EXPECT_EQ(after.updates, 2);
    // Two frames with one failed update and one failed draw each: 2 * 2 = 4. A component switched
    // off after its first exception would give fewer.
    EXPECT_EQ(log.Count(LogLevel::Exception), 4u);
    EXPECT_TRUE(log.Contains("update failed"));
    EXPECT_TRUE(log.Contains("draw failed"));
    EXPECT_EQ(Pixel(100, 50), (Color32{255, 0, 0, 255})) << "drawn after the failing drawable";
    EXPECT_EQ(renderer.FrameCount(), 2);
}

TEST(ImagePixels, FilledImagesOfEitherFormatBecomePremultipliedBuffersPixelForPixel) {
    for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
        // RGB24 has no room for alpha, so the 128 given here is lost and the pixel reads back as
        // opaque; RGBA32 keeps it.
        Image image(5, 3, format, Color32{10, 200, 30, 128});
        EXPECT_EQ(image.GetPixel(4, 2),
                  (Color32{10, 200, 30,
                           format == PixelFormat::RGBA32 ? std::uint8_t{128} : std::uint8_t{255}}));
        // Colour under zero alpha is the extreme case of premultiplying. In RGB24 the same call
        // leaves an opaque red pixel instead.
        image.SetPixel(1, 0, Color32{255, 0, 0, 0});
        image.SetPixel(4, 2, Color32{1, 2, 3, 255});
        const PixelBuffer buffer = PixelBuffer::FromImage(image);
        ASSERT_EQ(buffer.Width(), 5);
        ASSERT_EQ(buffer.Height(), 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Holds the conversion of a whole image to the one-pixel Pack, so a faster path
                // for either format must give identical values, with no tolerance.
                EXPECT_EQ(buffer.At(x, y), PixelBuffer::Pack(image.GetPixel(x, y)))
                    << x << "," << y;
            }
        }
    }
    EXPECT_EQ(Image(2, 2, PixelFormat::RGB24).GetPixel(1, 1), (Color32{0, 0, 0, 255}));
}

TEST_F(RendererTest, ACameraRendersIntoATextureReadBackSavedAsPngAndLoadedEqual) {
    for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
        RenderTexture target(64, 32, format);
        // Half height 2 shows 4 units over the 32 rows. The clear colour has zero alpha, so the
        // untouched part of the target can be told from drawn black.
        Camera& camera = MakeCamera(2.0f, 0, 0, {0, 0, 0, 0});
        camera.targetTexture = &target;
        camera.SetEnabled(false); // renders only on request, like a preview camera
        MakeSprite("Left", -1.5f, 0, {1, 1}, {0, 0, 1, 1});
        MakeSprite("Veil", 1.5f, 0, {1, 1}, {0, 1, 0, 0.5f});
        camera.Render();

        const Image pixels = target.ReadPixels();
        EXPECT_EQ(pixels.Format(), format);
        ASSERT_EQ(pixels.Width(), 64);
        ASSERT_EQ(pixels.Height(), 32);
        // One unit is 8 pixels; the blue square is centred 12 pixels left of the middle.
        EXPECT_EQ(pixels.GetPixel(20, 16), (Color32{0, 0, 255, 255}));
        if (format == PixelFormat::RGBA32) {
            EXPECT_EQ(pixels.GetPixel(2, 2), (Color32{0, 0, 0, 0})) << "transparent background";
            // Pixels are read back with straight alpha: the half-transparent green returns as full
            // green with alpha 128, not as the darkened 128 that premultiplying stores. The
            // tolerance allows for rounding on the way there and back.
            EXPECT_TRUE(Near(pixels.GetPixel(44, 16), {0, 255, 0, 128}))
                << Describe(pixels.GetPixel(44, 16));
        }

        Testing::TempFolder folder{"tolv-render"};
        const auto file = folder.Path() / "target.png";
        ASSERT_TRUE(pixels.SavePng(file));
        const auto loaded = Image::LoadPng(file);
        ASSERT_TRUE(loaded.has_value());
        // The loaded picture is brought to the target's format first, so the comparison doesn't
        // depend on which format the loader chooses.
        EXPECT_EQ(loaded->Converted(format), pixels);
        // Clears this pass's camera and sprites before the next format is tried. The camera also
        // points at `target`, a local of this pass, so it has to go before the target does.
        SceneManager::Instance().Reset();
    }
}

TEST_F(RendererTest, SeveralCamerasDrawByDepthAndAnOverlayKeepsWhatIsBelow) {
    Camera& world = MakeCamera(5.0f, 0, 0, {0, 0, 1, 1});
    world.depth = 0;
    world.cullingMask = RenderLayers::GetMask({"Default"});
    Camera& overlay = MakeCamera(5.0f);
    overlay.depth = 1;
    // Without clearing, the overlay draws over what the world camera left. If it cleared, its own
    // black background would replace the blue checked at (10, 10).
    overlay.clearFlags = Camera::ClearFlags::Nothing;
    overlay.cullingMask = RenderLayers::GetMask({"UI"});
    SpriteRenderer& ui = MakeSprite("Ui", 0, 0, {2, 2}, {1, 0, 0, 1});
    // On this layer the sprite is outside the world camera's mask and inside the overlay's, so the
    // red in the centre can come from the second camera alone.
    ui.GetSceneObject().SetLayer(RenderLayers::Constants::UI);
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(Pixel(100, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(10, 10), (Color32{0, 0, 255, 255}));
}

TEST_F(RendererTest, WorldTextIsDrawnWithItsColourAndFadesWithAlpha) {
    MakeCamera(5.0f);
    auto& text = SceneObject::Create("Label")->AddComponent<WorldText>();
    text.text = "HHHH";
    text.fontSize = 3.0f;
    text.color = {1, 1, 1, 1};
    driver.Step(1.0 / 60.0);
    int lit = 0;
    int brightest = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Color32 p = Pixel(x, y);
            lit += p.r > 128 ? 1 : 0;
            brightest = std::max<int>(brightest, p.r);
        }
    }
    EXPECT_GT(lit, 100);
    // At least one pixel must be fully covered by a glyph, which gives the faded check below a
    // known starting value.
    EXPECT_EQ(brightest, 255);
    text.color.a = 0.5f;
    driver.Step(1.0 / 60.0);
    int faded = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            faded = std::max<int>(faded, Pixel(x, y).r);
        }
    }
    // The brightest pixel is compared because glyph edges are partly covered and vary: full white
    // at alpha 0.5 over black gives about 128.
    EXPECT_NEAR(faded, 128, 2);
}

TEST_F(RendererTest, ASpriteThatStaysIsSampledOnceAndThenKeptWhileOneThatMovesIsSampledEachFrame) {
    MakeCamera(5.0f);
    // Tinted in colour and scaled to a fraction of a pixel: both are sampled, not copied.
    MakeSprite("Stays", -2.03f, 0.51f, {2.3f, 2.3f}, {1, 0.5f, 0.25f, 1});
    SpriteRenderer& moving = MakeSprite("Moves", 2.0f, 0, {2.3f, 2.3f}, {0.25f, 1, 0.5f, 1});
    driver.Step(1.0 / 60.0);
    // A copy of the first frame, when nothing of these sprites could yet be reused, serves as the
    // reference for the later ones.
    const std::vector<std::uint32_t> first = renderer.Screen().Pixels();
    const std::size_t keptBefore = Rasterizer::KeptSampleDraws();
    for (int frame = 1; frame <= 3; ++frame) {
        // Each step moves the sprite 0.37 units, or 3.7 pixels, so its position within the pixel
        // grid changes too and the earlier samples don't fit.
        moving.GetTransform().SetPosition({2.0f + 0.37f * static_cast<float>(frame), 0, 0});
        driver.Step(1.0 / 60.0);
    }
    // The one that stays is laid down from what its first frame sampled, in the same pixels.
    EXPECT_EQ(Rasterizer::KeptSampleDraws() - keptBefore, 3u);
    for (int y = 0; y < HEIGHT; ++y) {
        // The left half is enough: the resting sprite ends near pixel 91, at (-2.03 + 1.15) * 10 +
        // 100, while the moving one starts near 108 and goes right.
        for (int x = 0; x < WIDTH / 2; ++x) {
            ASSERT_EQ(renderer.Screen().At(x, y), first[static_cast<std::size_t>(y) * WIDTH + x])
                << x << ", " << y;
        }
    }
}

TEST(SpriteAtlasTest, TheBuiltAtlasesHoldTheGamesSpritesByName) {
    // Empties the cache so that the lookups below load the atlases anew instead of finding what an
    // earlier test left.
    SpriteAtlas::ClearCache();
    const char* expected[] = {"Currencies#Gold",
                              "Currencies#Xp",
                              "Currencies#Meat",
                              "Currencies#Gem",
                              "Currencies#Key",
                              "Currencies#ScrollCommon",
                              "Currencies#ScrollLegendary",
                              "Units#Warrior",
                              "Castle#Castle1",
                              "Castle#Castle4",
                              "Board#Ground",
                              "Customers#Customer1",
                              "Customers#Customer9",
                              "UI#Panel",
                              "UI#Button",
                              "UI#Bar",
                              "UI#Circle",
                              "UI#Glow",
                              "UI#Arrow"};
    for (const char* path : expected) {
        const auto sprite = SpriteAtlas::FindSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_GT(sprite->rect.width, 0) << path;
        // Every sprite has drawn pixels (the glow is faint by design, so any alpha counts).
        int opaque = 0;
        for (int y = sprite->rect.y; y < sprite->rect.y + sprite->rect.height; ++y) {
            for (int x = sprite->rect.x; x < sprite->rect.x + sprite->rect.width; ++x) {
                // The top byte is alpha, and more than 16 of 255 counts as drawn. Over a tenth of
                // the rectangle must pass, so an empty or misplaced rectangle is caught.
                opaque += (sprite->texture->Pixels().At(x, y) >> 24) > 16 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, sprite->rect.width * sprite->rect.height / 10) << path;
    }
    EXPECT_FALSE(SpriteAtlas::FindSprite("Board#Ground")->border.IsZero());
    // Compares the returned pointers, so a second load with equal contents would still fail.
    EXPECT_EQ(SpriteAtlas::Find("Customers"), SpriteAtlas::Find("Customers")) << "loaded once";

    LogCapture log;
    // An unknown sprite, a path with too many parts and an unknown atlas each give null and a log
    // entry to look for, not an exception, so callers have to check the result.
    EXPECT_EQ(SpriteAtlas::FindSprite("Customers#Nobody"), nullptr);
    EXPECT_EQ(SpriteAtlas::FindSprite("a#b#c"), nullptr);
    EXPECT_EQ(SpriteAtlas::FindSprite("NoAtlas#Gold"), nullptr);
    EXPECT_TRUE(log.Contains("Invalid sprite path: a#b#c"));
    EXPECT_TRUE(log.Contains("not found"));
}

TEST(SpriteAtlasTest, SpritesOutsideThePictureAreLeftOut) {
    LogCapture log;
    // In an 8 x 8 picture the first rectangle just fits, while the second would end at 4 + 8 = 12
    // on both axes. One bad entry is dropped and logged, and the rest of the atlas stays usable.
    const auto atlas = SpriteAtlas::FromImage("Small", Image(8, 8), R"({"sprites": [
        {"name": "Inside", "x": 0, "y": 0, "width": 8, "height": 4, "pivot": {"x": 0, "y": 1}},
        {"name": "Outside", "x": 4, "y": 4, "width": 8, "height": 8}]})");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteNames(), std::vector<std::string>{"Inside"});
    EXPECT_EQ(atlas->GetSprite("Inside")->pivot, (Vector2{0, 1}));
    EXPECT_TRUE(log.Contains("lies outside its picture"));
    // A description that doesn't parse yields no atlas at all, reported as null and not as a
    // thrown parse error.
    EXPECT_EQ(SpriteAtlas::FromImage("Broken", Image(1, 1), "{not json"), nullptr);
}

} // namespace
