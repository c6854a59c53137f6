/*
 * Steps the engine in frames of 1/8 s and checks particle effects by their state and by the pixels
 * they leave on the screen. The tests follow an effect from its activation through bursts, steady
 * emission and ageing to its end, then count coloured pixels for both ways of drawing. The last
 * test moves an effect under a host and out again, checking that live particles and trail points
 * change units and that camera draw lists drop and regain them. Settings that must hold from the
 * first burst are made while the object is inactive, because activation starts playing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/EffectSpace.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "tests/engine/render/EffectTestSupport.h"

namespace {

class ParticleSystemTest : public RenderTest::EffectFixture {};

// Stands for a UI canvas: it draws the effects below it in its own units.
class TestEffectHost : public Engine::Component, public Engine::IEffectHost {};

// Compares x and y within 1e-4 and leaves z unchecked.
void ExpectAt(Engine::Vector3 actual, Engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsBeingAliveAfterDurationPlusLifetime) {
    Engine::SceneObject* effect = Engine::SceneObject::Create("Explosion");
    auto& system = effect->AddComponent<Engine::ParticleSystem>();
    // Added to a live object it is already live; playing starts on activation, so set it up
    // first and show it again.
    effect->SetActive(false);
    system.loop = false;
    system.duration = 1.0f;
    system.startLifetime = {0.5f, 0.5f};
    // At 16 per second each 1/8 s frame is due two particles, so some are emitted close to the end
    // of the duration and outlive it.
    system.rateOverTime = 16;
    system.bursts = {{0, 5}};
    effect->SetActive(true);
    EXPECT_TRUE(system.IsPlaying()) << "plays when activated";
    EXPECT_EQ(system.ParticleCount(), 5u) << "the burst at 0 goes out at once";

    int aliveFrames = 0;
    // Twenty frames make 2.5 s, well past the expected end at 1.5 s, so a system that came alive
    // again would raise the count.
    for (int i = 0; i < 20; ++i) {
        Frame();
        aliveFrames += system.IsAlive() ? 1 : 0;
        // The eighth frame brings the time to exactly 8 * 0.125 = 1 s, with no rounding to blur
        // the end of the duration.
        if (i == 7) {
            EXPECT_FALSE(system.IsPlaying()) << "emitting ends after its duration";
            EXPECT_TRUE(system.IsAlive()) << "its last particles still live";
        }
    }
    // Emitting ends at 1 s (frame 8); the particles emitted then live 0.5 s more (frame 12).
    EXPECT_EQ(aliveFrames, 11);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesFollowSpeedGravitySizeAndColourOverLife) {
    Engine::Json tree = Engine::Json::parse(R"({"name": "Confetti", "active": false,
        "components": [{"type": "ParticleSystem", "fields": {
            "loop": true, "duration": 0.5, "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}],
            "startLifetime": {"min": 1, "max": 1}, "startSpeed": {"min": 4, "max": 4},
            "emitAngle": 90, "spreadAngle": 0, "gravity": 8, "randomSeed": 7,
            "sizeOverLifetime": {"keys": [{"time": 0, "value": 1, "tangentMode": "Linear"},
                                          {"time": 1, "value": 0, "tangentMode": "Linear"}]},
            "colorOverLifetime": {"keys": [{"time": 0, "a": 1}, {"time": 1, "a": 0}]}}}]})");
    // The tree is built inactive, so the burst at time 0 goes out on the SetActive call below with
    // all fields in place.
    Engine::SceneObject* effect = Engine::SceneTemplates::InstantiateTree(tree);
    auto* system = effect->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    effect->SetActive(true);
    ASSERT_EQ(system->ParticleCount(), 10u);
    Frame();
    Frame();
    Frame();
    Frame(); // 0.5 s: a pass ends, the loop's burst goes out again
    // The first ten are 0.5 s into a life of 1 s, so they are still there when the second ten join
    // them.
    EXPECT_EQ(system->ParticleCount(), 20u);
    const Engine::ParticleSystem::Particle& first = system->Particles().front();
    // Straight up at 4 units/s against a pull of 8 units/s²: v = 4 - 8 t, stepped by frames.
    EXPECT_NEAR(first.velocity.y, 0.0f, 1e-5f);
    // The exact path gives 4 * 0.5 - 4 * 0.25 = 1 unit. Stepping by frames gives 0.75 or 1.25,
    // depending on whether velocity or position is updated first, and the loose bound accepts
    // either.
    EXPECT_GT(first.position.y, 0.5f);
    EXPECT_NEAR(first.position.x, 0.0f, 1e-5f);
    // At half its lifetime, both the size curve and the alpha gradient, running from 1 to 0, stand
    // at 0.5.
    EXPECT_FLOAT_EQ(first.size, 0.5f);
    EXPECT_FLOAT_EQ(first.color.a, 0.5f);

    // Passing true also removes the live particles, so the system is dead at once and the Emit
    // below starts counting from zero.
    system->Stop(true);
    EXPECT_FALSE(system->IsAlive());
    system->maxParticles = 3;
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 3u) << "never more than its maximum";
}

TEST_F(ParticleSystemTest, ABurstIsDrawnAsTintedSpritesOrSquares) {
    // Ten world units over 100 pixels make 10 pixels per unit, so the particles are about 4 to 9
    // pixels across.
    MakeCamera(5.0f);
    for (const bool withSprite : {true, false}) {
        Engine::SceneObject* effect = Engine::SceneObject::Create("Explosion");
        effect->SetActive(false);
        auto& system = effect->AddComponent<Engine::ParticleSystem>();
        system.loop = false;
        system.duration = 0.5f;
        system.rateOverTime = 0;
        system.bursts = {{0, 40}};
        system.startSpeed = {2, 6};
        system.startSize = {0.4f, 0.9f};
        system.startLifetime = {1, 1};
        system.startColor = Engine::ColorGradient::Between({1, 0.9f, 0.1f, 1}, {1, 0.4f, 0.1f, 1});
        system.sprite = withSprite ? "UI#Circle" : "";
        system.randomSeed = 11;
        effect->SetActive(true);
        Frame();
        Frame();
        KeepScreenshot(withSprite ? "particles-sprite.png" : "particles-squares.png");
        // Both ends of the start colour have full red and blue of 0.1, about 26 of 255, so they
        // match, while the black background fails on red.
        const int drawn = CountPixels([](Engine::Color32 c) { return c.r > 120 && c.b < 100; });
        EXPECT_GT(drawn, 300) << (withSprite ? "sprites" : "squares");
        EXPECT_EQ(system.ParticleCount(), 40u);
        Engine::SceneObject::Destroy(effect);
        Frame();
        // The effect must be gone from the screen after one more frame; this also gives the second
        // round an empty picture to start from.
        EXPECT_EQ(CountPixels([](Engine::Color32 c) { return c.r > 120 && c.b < 100; }), 0);
    }
}

TEST_F(ParticleSystemTest, UnderAHostEffectsKeepItsUnitsAndCamerasLeaveThemToIt) {
    // The host's units are 2 world units from (1, 0); the effect stands at (3, 4) in the world.
    Engine::SceneObject* host = Engine::SceneObject::Create("Host");
    host->GetTransform().SetPosition({1, 0, 0});
    host->GetTransform().SetLocalScale({2, 2, 2});
    Engine::SceneObject* effect = Engine::SceneObject::Create("Sparks");
    effect->GetTransform().SetPosition({3, 4, 0});
    auto& system = effect->AddComponent<Engine::ParticleSystem>();
    // The component was added to a live object and is already playing. Stopping it, with no rate,
    // no speed and a life of 10 s, leaves one hand-emitted particle resting where it was born.
    system.Stop();
    system.rateOverTime = 0;
    system.startSpeed = {0, 0};
    system.startLifetime = {10, 10};
    auto& trail = effect->AddComponent<Engine::TrailRenderer>();
    trail.time = 10;
    system.Emit(1);
    Frame();
    ExpectAt(system.Particles().back().position, {3, 4, 0}, "world units without a host");
    ExpectAt(trail.Points().back().position, {3, 4, 0}, "a trail point in world units");

    // Builds the list for all layers and asks whether the drawable is in it exactly once; a
    // duplicate entry fails as well as a missing one.
    auto drawnByCameras = [](const Engine::Drawable& d) {
        Engine::DrawList list;
        list.Build(Engine::RenderLayers::Constants::EVERYTHING);
        return std::ranges::count(list.Ordered(), &d) == 1;
    };
    EXPECT_TRUE(drawnByCameras(system));
    EXPECT_TRUE(drawnByCameras(trail));

    host->AddComponent<TestEffectHost>();
    // The world position is kept, so in the host's units the effect stands at ((3 - 1) / 2, (4 -
    // 0) / 2) = (1, 2), the values expected below.
    effect->SetParent(host, true);
    Frame();
    ExpectAt(system.Particles().back().position, {1, 2, 0}, "a live particle moved into its units");
    // The front point is the oldest one, recorded before the host took over, so it shows that
    // stored points are converted and not just new ones.
    ExpectAt(trail.Points().front().position, {1, 2, 0}, "a kept trail point too");
    system.Emit(1);
    ExpectAt(system.Particles().back().position, {1, 2, 0}, "emitted where the object is");
    EXPECT_FALSE(drawnByCameras(system)) << "the host draws it";
    EXPECT_FALSE(drawnByCameras(trail));

    effect->SetParent(nullptr, true);
    Frame();
    ExpectAt(system.Particles().front().position, {3, 4, 0}, "back to world units");
    EXPECT_TRUE(drawnByCameras(system));
}

} // namespace
