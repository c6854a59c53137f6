// Drawing costs: a 1080 x 1920 headless frame of the size the game draws (1,000 sprites of
// 64 x 64 pixels from several atlases on four sorting layers), measured in the same rounds as
// pixman alone compositing the same sprites from their reduced 64-pixel images and as the
// frame's memory traffic at the copy bandwidth measured here (failing when the best rounds miss
// the aims: 1.3 times pixman, 2.5 times the traffic); the same frame with 50 lines of
// world text; and one line of text with its glyphs cached or rendered afresh.
//
// Every frame case checks its pixels: the last timed frame must equal the frame drawn once before
// the timing, and the sprites must be where they belong (against pixman's own composite of them,
// or covering the screen with something other than the clear colour).

#include <benchmark/benchmark.h>

#include <pixman.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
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
constexpr int SPRITE_PIXELS = 64;
// The atlases' sprites are 128 pixels; drawn at 64 they come from the first reduced copy.
constexpr int REDUCTION = 1;
// The aims of the 1,000-sprite frame: within these times pixman alone and the memory traffic at
// the measured bandwidth, judged on the best round of each once there are enough rounds to have
// a quiet one (the means are printed too, and swing with the load on a shared machine).
constexpr double AIM_X_PIXMAN = 1.3;
constexpr double AIM_X_TRAFFIC = 2.5;
constexpr std::int64_t MIN_JUDGED_ROUNDS = 20;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint64_t Checksum(const PixelBuffer& pixels) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint32_t p : pixels.Pixels()) {
        hash = (hash ^ p) * 1099511628211ull;
    }
    return hash;
}

/// A sprite of the scene: its renderer and the top-left target pixel it is drawn at.
struct Placed {
    const SpriteRenderer* renderer = nullptr;
    int x = 0;
    int y = 0;
};

/// The benchmark's scene: a camera and 1,000 sprites at whole-pixel places (so each is its
/// reduced image laid down as it is), optionally with lines of world text over them.
class SpriteScene {
public:
    explicit SpriteScene(benchmark::State& state, bool withText) {
        SceneManager::Instance().Reset();
        SortingLayers::Insert("Background", 0);
        SortingLayers::Add("Foreground");
        renderer = std::make_unique<Renderer>();
        SceneObject* cameraObject = SceneObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<Camera>();
        camera->orthographicSize = ZOOM;

        const std::vector<std::string> paths{
            "Currencies#Gold",     "Currencies#Gem",      "Units#Mage", "Units#Ninja",
            "Customers#Customer3", "Customers#Customer7", "Board#Tree", "UI#Circle"};
        const std::vector<std::string> layers{"Background", "Default", "Foreground", "UI"};
        std::mt19937 random(7);
        const int width = renderer->Width();
        const int height = renderer->Height();
        const float pixelsPerUnit = static_cast<float>(height) / (2.0f * ZOOM);
        std::uniform_int_distribution<int> x(0, width - SPRITE_PIXELS);
        std::uniform_int_distribution<int> y(0, height - SPRITE_PIXELS);
        for (int i = 0; i < SPRITES; ++i) {
            SceneObject* object = SceneObject::Create("Sprite");
            auto& sprite = object->AddComponent<SpriteRenderer>();
            sprite.sprite =
                SpriteAtlas::FindSprite(paths[static_cast<std::size_t>(i) % paths.size()]);
            if (!sprite.sprite) {
                state.SkipWithError("the atlases are missing");
                return;
            }
            const Placed place{&sprite, x(random), y(random)};
            // The sprite's centre, in world units from the screen's centre (y grows upwards).
            const float cx = static_cast<float>(place.x - width / 2 + SPRITE_PIXELS / 2);
            const float cy = static_cast<float>(height / 2 - place.y - SPRITE_PIXELS / 2);
            object->GetTransform().SetPosition({cx / pixelsPerUnit, cy / pixelsPerUnit, 0});
            const float scale =
                static_cast<float>(SPRITE_PIXELS) / (sprite.sprite->Size().y * pixelsPerUnit);
            object->GetTransform().SetLocalScale({scale, scale, 1});
            sprite.sortingLayerName = layers[static_cast<std::size_t>(i) % layers.size()];
            sprite.sortingOrder = i;
            placed.push_back(place);
        }
        if (withText) {
            for (int i = 0; i < TEXTS; ++i) {
                SceneObject* object = SceneObject::Create("Text");
                object->GetTransform().SetPosition(
                    {0, -ZOOM + 0.35f * static_cast<float>(i) + 0.2f, 0});
                auto& text = object->AddComponent<WorldText>();
                text.text = "Order " + std::to_string(i) + ": 1.5K gold, 12 meat";
                text.fontSize = 0.3f;
                text.sortingLayerName = "UI";
            }
        }
        // The sprites in the renderer's drawing order, for drawing them again without it.
        std::unordered_map<const Drawable*, Placed> byDrawable;
        for (const Placed& p : placed) {
            byDrawable[p.renderer] = p;
        }
        DrawList list;
        list.Build(camera->cullingMask);
        placed.clear();
        for (const Drawable* drawable : list.Ordered()) {
            if (auto it = byDrawable.find(drawable); it != byDrawable.end()) {
                placed.push_back(it->second);
            }
        }
    }
    ~SpriteScene() {
        renderer.reset();
        SceneManager::Instance().Reset();
        SortingLayers::Reset();
    }
    SpriteScene(const SpriteScene&) = delete;
    SpriteScene& operator=(const SpriteScene&) = delete;

    Renderer& Frame() { return *renderer; }
    const std::vector<Placed>& Sprites() const { return placed; }
    std::uint32_t ClearPixel() const { return PixelBuffer::Pack(camera->backgroundColor); }

    /// Bytes the frame must move: the clear's writes, and for each sprite pixel its source read
    /// and the target's read and write.
    double TrafficBytes() const {
        const double screen = static_cast<double>(renderer->Width()) * renderer->Height() * 4.0;
        return screen + static_cast<double>(placed.size()) * SPRITE_PIXELS * SPRITE_PIXELS * 12.0;
    }

private:
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
    std::vector<Placed> placed;
};

/// pixman alone drawing the scene's sprites: one clear, then each reduced image OVER the target,
/// in the pixel order its fast paths serve best (as the renderer tells it).
class PixmanFrame {
public:
    PixmanFrame(const SpriteScene& scene, int width, int height)
        : target(width, height)
        , clear(scene.ClearPixel()) {
        image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height,
                                                  target.Pixels().data(), width * 4);
        for (const Placed& p : scene.Sprites()) {
            const Sprite& sprite = *p.renderer->sprite;
            const PixelBuffer& reduced = sprite.texture->MipLevel(REDUCTION);
            auto* bits = const_cast<std::uint32_t*>(reduced.Row(sprite.rect.y >> REDUCTION) +
                                                    (sprite.rect.x >> REDUCTION));
            sources.push_back(pixman_image_create_bits_no_clear(
                PIXMAN_a8r8g8b8, SPRITE_PIXELS, SPRITE_PIXELS, bits, reduced.Width() * 4));
            places.push_back(p);
        }
    }
    ~PixmanFrame() {
        for (pixman_image_t* source : sources) {
            pixman_image_unref(source);
        }
        pixman_image_unref(image);
    }
    PixmanFrame(const PixmanFrame&) = delete;
    PixmanFrame& operator=(const PixmanFrame&) = delete;

    void Draw() {
        pixman_fill(target.Pixels().data(), target.Width(), 32, 0, 0, target.Width(),
                    target.Height(), clear);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            pixman_image_composite32(PIXMAN_OP_OVER, sources[i], nullptr, image, 0, 0, 0, 0,
                                     places[i].x, places[i].y, SPRITE_PIXELS, SPRITE_PIXELS);
        }
    }
    const PixelBuffer& Pixels() const { return target; }

private:
    PixelBuffer target;
    std::uint32_t clear;
    pixman_image_t* image = nullptr;
    std::vector<pixman_image_t*> sources;
    std::vector<Placed> places;
};

/// Seconds to copy a buffer far larger than the caches (read and write both count).
class CopyBandwidth {
public:
    CopyBandwidth() : from(BYTES, 1), to(BYTES, 0) {}
    /// Bytes moved per second in one copy.
    double Measure() {
        const double start = ThreadSeconds();
        std::memcpy(to.data(), from.data(), BYTES);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const double seconds = ThreadSeconds() - start;
        return 2.0 * static_cast<double>(BYTES) / std::max(seconds, 1e-9);
    }

private:
    static constexpr std::size_t BYTES = std::size_t{128} << 20;
    std::vector<std::uint8_t> from;
    std::vector<std::uint8_t> to;
};

/// The share of pixels where two frames differ by more than rounding in some channel.
double DifferingShare(const PixelBuffer& a, const PixelBuffer& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        const std::uint32_t p = a.Pixels()[i];
        const std::uint32_t q = b.Pixels()[i];
        for (int shift = 0; shift < 32; shift += 8) {
            const int d =
                static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
            if (std::abs(d) > 2) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.Pixels().size());
}

void BM_SpriteFrameAgainstPixmanAndBandwidth(benchmark::State& state) {
    SpriteScene scene(state, false);
    if (state.error_occurred()) {
        return;
    }
    Renderer& renderer = scene.Frame();
    PixmanFrame pixman(scene, renderer.Width(), renderer.Height());
    CopyBandwidth copy;
    renderer.RenderFrame();
    pixman.Draw();
    const std::uint64_t expected = Checksum(renderer.Screen());
    if (DifferingShare(renderer.Screen(), pixman.Pixels()) > 0.001) {
        state.SkipWithError("the frame's sprites are not where pixman draws them");
        return;
    }
    double ours = 0.0;
    double theirs = 0.0;
    double bandwidth = 0.0;
    // The best round of each: what the work costs when no other program takes the caches or the
    // memory bus, which is what the aims are judged on.
    double oursBest = 1e9;
    double theirsBest = 1e9;
    double bandwidthBest = 0.0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        renderer.RenderFrame();
        benchmark::DoNotOptimize(renderer.Screen().Pixels().data());
        const double frame = ThreadSeconds() - start;
        start = ThreadSeconds();
        pixman.Draw();
        benchmark::DoNotOptimize(pixman.Pixels().Pixels().data());
        const double alone = ThreadSeconds() - start;
        const double copied = copy.Measure();
        ours += frame;
        theirs += alone;
        bandwidth += copied;
        oursBest = std::min(oursBest, frame);
        theirsBest = std::min(theirsBest, alone);
        bandwidthBest = std::max(bandwidthBest, copied);
        ++rounds;
    }
    if (Checksum(renderer.Screen()) != expected) {
        state.SkipWithError("the timed frames differ from the frame drawn before them");
        return;
    }
    if (renderer.LastDrawCount() != SPRITES) {
        state.SkipWithError("not every sprite was drawn");
        return;
    }
    const auto n = static_cast<double>(std::max<std::int64_t>(rounds, 1));
    const double trafficSeconds = scene.TrafficBytes() / (bandwidth / n);
    state.counters["frame_ms"] = ours / n * 1e3;
    state.counters["pixman_ms"] = theirs / n * 1e3;
    state.counters["traffic_ms"] = trafficSeconds * 1e3;
    state.counters["traffic_MB"] = scene.TrafficBytes() / 1e6;
    state.counters["copy_GBps"] = bandwidth / n / 1e9;
    state.counters["x_pixman"] = ours / theirs;
    state.counters["x_traffic"] = ours / n / trafficSeconds;
    const double bestPixman = oursBest / theirsBest;
    const double bestTraffic = oursBest / (scene.TrafficBytes() / bandwidthBest);
    state.counters["best_x_pixman"] = bestPixman;
    state.counters["best_x_traffic"] = bestTraffic;
    const std::string best = " in its best round (" + std::to_string(oursBest * 1e3) +
                             " ms; pixman " + std::to_string(theirsBest * 1e3) + " ms, traffic " +
                             std::to_string(scene.TrafficBytes() / bandwidthBest * 1e3) + " ms)";
    if (rounds >= MIN_JUDGED_ROUNDS && bestPixman > AIM_X_PIXMAN) {
        state.SkipWithError(("the frame takes over 1.3 times pixman alone" + best).c_str());
    } else if (rounds >= MIN_JUDGED_ROUNDS && bestTraffic > AIM_X_TRAFFIC) {
        state.SkipWithError(("the frame takes over 2.5 times its memory traffic" + best).c_str());
    }
}
BENCHMARK(BM_SpriteFrameAgainstPixmanAndBandwidth)->Unit(benchmark::kMillisecond);

void BM_FrameOfSpritesAndText(benchmark::State& state) {
    SpriteScene scene(state, true);
    if (state.error_occurred()) {
        return;
    }
    Renderer& renderer = scene.Frame();
    renderer.RenderFrame(); // glyphs and layouts warm
    const std::uint64_t expected = Checksum(renderer.Screen());
    for (auto _ : state) {
        renderer.RenderFrame();
        benchmark::DoNotOptimize(renderer.Screen().Pixels().data());
    }
    if (renderer.LastDrawCount() != SPRITES + TEXTS) {
        state.SkipWithError("not every sprite and text was drawn");
        return;
    }
    if (Checksum(renderer.Screen()) != expected) {
        state.SkipWithError("the timed frames differ from the frame drawn before them");
        return;
    }
    // The sprites cover about half the screen: most of their centres are no longer the clear.
    const std::uint32_t clear = scene.ClearPixel();
    int covered = 0;
    for (const Placed& p : scene.Sprites()) {
        covered += renderer.Screen().At(p.x + SPRITE_PIXELS / 2, p.y + SPRITE_PIXELS / 2) != clear;
    }
    if (covered < SPRITES * 9 / 10) {
        state.SkipWithError("the sprites' centres show the clear colour");
        return;
    }
    state.counters["drawn"] = static_cast<double>(renderer.LastDrawCount());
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
    std::size_t inked = 0;
    for (const std::uint32_t p : target.Pixels()) {
        inked += (p >> 24) != 0;
    }
    if (inked < 1000) {
        state.SkipWithError("the line left no ink");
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
