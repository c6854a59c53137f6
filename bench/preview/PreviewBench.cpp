// Off-screen previews: one render of the castle's template into a 200 x 200 picture (instance,
// framing, drawing, copy into the picture, instance destroyed), and a request for a picture the
// cache holds already (a pooled handle, the callback called at once, the handle given back).
// Both report their heap allocations per operation; each checks the work it claims was done.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ecs/AllocationCounter.h"
#include "engine/core/FrameDriver.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "screens/preview/PrefabPreviewCache.h"
#include "screens/preview/PrefabPreviewGenerator.h"

namespace {

constexpr const char* CASTLE = "Prefabs/Castles/Castle1";
constexpr int SIDE = 200;

// Stops at the first pixel whose unpacked alpha is exactly 255. An empty picture, or one with only
// translucent pixels, gives false. It runs once after the loop, so the scan of up to 200 x 200 =
// 40,000 pixels is not timed.
bool HasOpaquePixels(const Engine::Texture& texture) {
    for (const std::uint32_t pixel : texture.Pixels().Pixels()) {
        if (Engine::PixelBuffer::Unpack(pixel).a == 255) {
            return true;
        }
    }
    return false;
}

void BM_PreviewRender(benchmark::State& state) {
    // Checked before any setup, because a counter that misses allocations would report a figure
    // near zero that looks like a real result.
    if (!EcsBench::AllocationCounterWorks()) {
        state.SkipWithError("the allocation counter does not see allocations");
        return;
    }
    Engine::SceneManager::Instance().Reset();
    Engine::RenderComponents::Register();
    {
        // The inner block ends the lives of the generator, picture, renderer and driver, in that
        // order, before the scene manager is reset below.
        Engine::FrameDriver driver;
        Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "bench"}};
        const Engine::SceneObject* castle = Engine::SceneTemplates::Load(CASTLE);
        if (castle == nullptr) {
            state.SkipWithError("the castle template does not load");
            return;
        }
        PrefabPreviewGenerator generator;
        std::shared_ptr<Engine::Texture> picture;
        generator.RenderPreview(*castle, SIDE, SIDE, picture); // the render texture is made once
        driver.Step(1.0 / 60.0);                               // and the first instance freed
        // Both baselines are read after the warm-up render, so its one-time work enters neither
        // the render count nor the allocation figure.
        const std::int64_t rendersBefore = generator.RenderCount();
        const long long before = AllocationCount();
        for (auto _ : state) {
            generator.RenderPreview(*castle, SIDE, SIDE, picture);
            state.PauseTiming();
            driver.Step(1.0 / 60.0); // destroyed instances are freed at the end of a frame
            state.ResumeTiming();
        }
        // Pausing stops the clock but not this count, so the difference spans the whole loop, the
        // frame steps between renders included.
        const long long allocations = AllocationCount() - before;
        const std::int64_t renders = generator.RenderCount() - rendersBefore;
        // Each iteration must raise the generator's count by exactly one: 100 iterations that
        // start at a count of 1 must end at 101.
        if (renders != static_cast<std::int64_t>(state.iterations())) {
            state.SkipWithError("a render did not draw");
        } else if (!picture || picture->Width() != SIDE || !HasOpaquePixels(*picture)) {
            state.SkipWithError("the picture does not show the castle");
        }
        state.counters["allocations_per_render"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.SetItemsProcessed(renders);
    }
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(BM_PreviewRender);

void BM_CachedPreviewRequest(benchmark::State& state) {
    if (!EcsBench::AllocationCounterWorks()) {
        state.SkipWithError("the allocation counter does not see allocations");
        return;
    }
    Engine::SceneManager::Instance().Reset();
    Engine::RenderComponents::Register();
    {
        Engine::FrameDriver driver;
        Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "bench"}};
        PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
        int pictures = 0;
        // Counts only calls that bring a texture; a call with null leaves the number unchanged. It
        // refers to the local counter, which must outlive every pending request.
        auto count = [&pictures](const std::shared_ptr<Engine::Texture>& texture) {
            pictures += texture ? 1 : 0;
        };
        // This handle stays out until after the loop, so every timed request is made while the
        // same key is already held.
        PrefabPreviewCache::TextureHandle* holder = cache.GetPreview({CASTLE, {SIDE, SIDE}}, count);
        // The first picture has two frames to arrive. Anything but exactly one delivery ends the
        // benchmark before timing starts.
        driver.StepFrames(2, 1.0 / 60.0);
        if (pictures != 1) {
            state.SkipWithError("the castle's picture was not rendered");
            return;
        }
        const std::int64_t rendersBefore = cache.Generator()->RenderCount();
        const long long before = AllocationCount();
        for (auto _ : state) {
            PrefabPreviewCache::TextureHandle* handle =
                cache.GetPreview({CASTLE, {SIDE, SIDE}}, count);
            // Given back in the same iteration, so each request starts with only the holder's
            // handle out.
            cache.ReturnHandle(handle);
        }
        const long long allocations = AllocationCount() - before;
        // One delivery came from the first request and one must come from each iteration, so 1,000
        // iterations need 1,001. No frame is stepped in the loop, so a callback put off to a later
        // frame would fail here.
        if (pictures != 1 + static_cast<int>(state.iterations())) {
            state.SkipWithError("a request did not get the held picture");
        } else if (cache.Generator()->RenderCount() != rendersBefore) {
            state.SkipWithError("a request for a held picture rendered again");
        }
        cache.ReturnHandle(holder);
        state.counters["allocations_per_request"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.SetItemsProcessed(state.iterations());
    }
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(BM_CachedPreviewRequest);

} // namespace

// Defines main for the whole program and runs the benchmarks registered in every file linked into
// it; a second definition would not link.
BENCHMARK_MAIN();
