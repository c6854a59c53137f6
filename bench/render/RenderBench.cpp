// Drawing costs: a whole 1080 x 1920 headless frame of the size the game draws (1,000 sprites of
// 64 x 64 pixels from several atlases on four sorting layers, and 50 lines of world text), and
// one line of text with its glyphs cached or rendered afresh.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace Engine;

constexpr float ZOOM = 9.0f;
constexpr int SPRITES = 1000;
constexpr int TEXTS = 50;
constexpr float SPRITE_PIXELS = 64.0f;

void BM_FrameOfSpritesAndText(benchmark::State& state) {
    SceneManager::Instance().Reset();
    Renderer renderer;
    SortingLayers::Insert("Background", 0);
    SortingLayers::Add("Foreground");
    SceneObject* cameraObject = SceneObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject->AddComponent<Camera>();
    camera.orthographicSize = ZOOM;

    const std::vector<std::string> paths{
        "Currencies#Gold",     "Currencies#Gem",      "Units#Mage", "Units#Ninja",
        "Customers#Customer3", "Customers#Customer7", "Board#Tree", "UI#Circle"};
    const std::vector<std::string> layers{"Background", "Default", "Foreground", "UI"};
    std::mt19937 random(7);
    const float pixelsPerUnit = static_cast<float>(renderer.Height()) / (2.0f * ZOOM);
    const float halfWidth =
        ZOOM * static_cast<float>(renderer.Width()) / static_cast<float>(renderer.Height());
    std::uniform_real_distribution<float> x(-halfWidth + 0.4f, halfWidth - 0.4f);
    std::uniform_real_distribution<float> y(-ZOOM + 0.4f, ZOOM - 0.4f);
    for (int i = 0; i < SPRITES; ++i) {
        SceneObject* object = SceneObject::Create("Sprite");
        object->GetTransform().SetPosition({x(random), y(random), 0});
        auto& sprite = object->AddComponent<SpriteRenderer>();
        sprite.sprite = SpriteAtlas::FindSprite(paths[static_cast<std::size_t>(i) % paths.size()]);
        if (!sprite.sprite) {
            state.SkipWithError("the atlases are missing");
            return;
        }
        const float scale = SPRITE_PIXELS / (sprite.sprite->Size().y * pixelsPerUnit);
        object->GetTransform().SetLocalScale({scale, scale, 1});
        sprite.sortingLayerName = layers[static_cast<std::size_t>(i) % layers.size()];
        sprite.sortingOrder = i % 7;
    }
    for (int i = 0; i < TEXTS; ++i) {
        SceneObject* object = SceneObject::Create("Text");
        object->GetTransform().SetPosition({0, -ZOOM + 0.35f * static_cast<float>(i) + 0.2f, 0});
        auto& text = object->AddComponent<WorldText>();
        text.text = "Order " + std::to_string(i) + ": 1.5K gold, 12 meat";
        text.fontSize = 0.3f;
        text.sortingLayerName = "UI";
    }
    renderer.RenderFrame(); // glyphs and layouts warm
    for (auto _ : state) {
        renderer.RenderFrame();
        benchmark::DoNotOptimize(renderer.Screen().Pixels().data());
    }
    if (renderer.LastDrawCount() != SPRITES + TEXTS) {
        state.SkipWithError("not every sprite and text was drawn");
    }
    state.counters["drawn"] = static_cast<double>(renderer.LastDrawCount());
    SceneManager::Instance().Reset();
    SortingLayers::Reset();
}
BENCHMARK(BM_FrameOfSpritesAndText)->Unit(benchmark::kMillisecond);

void TextLine(benchmark::State& state, bool cached) {
    std::shared_ptr<Font> font = Font::Open(Font::Constants::REGULAR_FILE, 32);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    PixelBuffer target(1080, 64);
    RenderContext context(target, nullptr);
    TextSettings settings;
    settings.font = font;
    const std::string line = "Gold 1.5K, Meat 12, Gems 3: the castle reaches level 4!";
    std::size_t glyphs = 0;
    for (auto _ : state) {
        if (!cached) {
            font->ClearGlyphCache();
        }
        const TextLayout layout = TextLayout::Build(line, settings);
        context.DrawText(layout, {0.0f, 60.0f}, Color::White());
        glyphs = font->CachedGlyphCount();
    }
    // The line has this many distinct characters; each must have been rendered once (or kept).
    if (glyphs < 25) {
        state.SkipWithError("the glyph cache does not hold the line's characters");
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}

void BM_TextLineGlyphsCached(benchmark::State& state) {
    TextLine(state, true);
}
void BM_TextLineGlyphsRendered(benchmark::State& state) {
    TextLine(state, false);
}
BENCHMARK(BM_TextLineGlyphsCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLineGlyphsRendered)->Unit(benchmark::kMicrosecond);

} // namespace
