/*
 * Runs trails and particle systems on real scene objects, frame by frame, and checks what they
 * hold after a known time. The fixture resets the shared scene manager around each test and steps
 * a frame driver by 1/8 s, so times such as 0.5 s and 1 s are hit exactly. Expected counts follow
 * from adding up frames, which makes the limits at the moment of expiry part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene manager is a single shared instance, so objects left by an earlier test would
        // otherwise take part in this one.
        Engine::SceneManager::Instance().Reset();
        // Far larger than the time any test steps through; the longest runs 20 frames, or 2.5 s.
        driver.GetClock().SetFixedDeltaTime(1e6);
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }
    // Frames of 1/8 s, exact in binary.
    void Frame() { driver.Step(0.125); }

    Engine::FrameDriver driver;
};

TEST_F(EffectsTest, TrailStopsHavingPointsItsTimeAfterEmittingStops) {
    Engine::SceneObject* finger = Engine::SceneObject::Create("FingerTrail");
    auto& trail = finger->AddComponent<Engine::TrailRenderer>();
    trail.time = 0.5f;
    // Each step below moves 0.5, well over this distance, so every frame records a point.
    trail.minVertexDistance = 0.1f;
    for (int i = 1; i <= 8; ++i) {
        finger->GetTransform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        Frame();
    }
    // Points of the last 0.5 s: the ones recorded at 0.625 s to 1 s.
    EXPECT_EQ(trail.PositionCount(), 4u);
    EXPECT_EQ(trail.Points().back().position.x, 4.0f);

    trail.SetEmitting(false);
    int framesWithPoints = 0;
    for (int i = 0; i < 8; ++i) {
        // The object keeps moving, to show that movement adds no points while emitting is off.
        finger->GetTransform().SetPosition({10, 0, 0});
        Frame();
        framesWithPoints += trail.HasPoints() ? 1 : 0;
    }
    EXPECT_EQ(framesWithPoints, 3) << "the newest point, from 1 s, expires at 1.5 s";
    EXPECT_FALSE(trail.HasPoints());
}

TEST_F(EffectsTest, SwitchingATrailOffAndOnStartsANewStretch) {
    Engine::SceneObject* finger = Engine::SceneObject::Create("FingerTrail");
    auto& trail = finger->AddComponent<Engine::TrailRenderer>();
    // Long enough that no point expires during the four frames.
    trail.time = 10;
    Frame();
    finger->GetTransform().SetPosition({1, 0, 0});
    Frame();
    trail.SetEmitting(false);
    finger->GetTransform().SetPosition({9, 0, 0});
    // No frame runs between switching off and on, so the switch itself must mark the break.
    trail.SetEmitting(true);
    Frame();
    finger->GetTransform().SetPosition({9, 1, 0});
    Frame();
    ASSERT_EQ(trail.PositionCount(), 4u);
    const auto& points = trail.Points();
    EXPECT_TRUE(points[0].startsStretch);
    EXPECT_FALSE(points[1].startsStretch);
    EXPECT_TRUE(points[2].startsStretch) << "the jump to x = 9 is not joined";
    EXPECT_FALSE(points[3].startsStretch);

    // Width and colour along the trail follow their curve and gradient.
    trail.widthCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    trail.widthMultiplier = 2;
    trail.colorGradient = Engine::ColorGradient::Between({1, 0, 0, 1}, {1, 0, 0, 0});
    // The curve falls from 1 to 0, giving 0.75 at a quarter of the way; times the multiplier 2
    // that is 1.5.
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(trail.ColorAt(0.5f).a, 0.5f);
}

TEST_F(EffectsTest, NonLoopingSystemStopsBeingAliveAfterDurationPlusLifetime) {
    Engine::SceneObject* effect = Engine::SceneObject::Create("Explosion");
    auto& system = effect->AddComponent<Engine::ParticleSystem>();
    // Added to a live object it is already live; playing starts on activation, so set it up
    // first and show it again.
    effect->SetActive(false);
    system.loop = false;
    system.duration = 1.0f;
    // Equal ends leave no random spread, so the moment the last particle dies can be worked out.
    system.startLifetime = {0.5f, 0.5f};
    // Two particles per frame (16 × 0.125), so some are emitted right up to the end of the
    // duration.
    system.rateOverTime = 16;
    system.bursts = {{0, 5}};
    effect->SetActive(true);
    EXPECT_TRUE(system.IsPlaying()) << "plays when activated";
    EXPECT_EQ(system.ParticleCount(), 5u) << "the burst at 0 goes out at once";

    int aliveFrames = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        aliveFrames += system.IsAlive() ? 1 : 0;
        // The eighth frame, when exactly 1 s has passed.
        if (i == 7) {
            EXPECT_FALSE(system.IsPlaying()) << "emitting ends after its duration";
            EXPECT_TRUE(system.IsAlive()) << "its last particles still live";
        }
    }
    // Emitting ends at 1 s (frame 8); the particles emitted then live 0.5 s more (frame 12).
    EXPECT_EQ(aliveFrames, 11);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(EffectsTest, ParticlesFollowSpeedGravitySizeAndColourOverLife) {
    // The tree starts inactive, so all fields are in place before activation starts the system.
    Engine::Json tree = Engine::Json::parse(R"({"name": "Confetti", "active": false,
        "components": [{"type": "ParticleSystem", "fields": {
            "loop": true, "duration": 0.5, "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}],
            "startLifetime": {"min": 1, "max": 1}, "startSpeed": {"min": 4, "max": 4},
            "emitAngle": 90, "spreadAngle": 0, "gravity": 8, "randomSeed": 7,
            "sizeOverLifetime": {"keys": [{"time": 0, "value": 1, "tangentMode": "Linear"},
                                          {"time": 1, "value": 0, "tangentMode": "Linear"}]},
            "colorOverLifetime": {"keys": [{"time": 0, "a": 1}, {"time": 1, "a": 0}]}}}]})");
    Engine::SceneObject* effect = Engine::SceneTemplates::InstantiateTree(tree);
    auto* system = effect->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    effect->SetActive(true);
    ASSERT_EQ(system->ParticleCount(), 10u);
    Frame();
    Frame();
    Frame();
    Frame(); // 0.5 s: a pass ends, the loop's burst goes out again
    // The first ten live 1 s and are only halfway through, so the second burst adds to them.
    EXPECT_EQ(system->ParticleCount(), 20u);
    const Engine::ParticleSystem::Particle& first = system->Particles().front();
    // Straight up at 4 units/s against a pull of 8 units/s²: v = 4 - 8 t, stepped by frames.
    EXPECT_NEAR(first.velocity.y, 0.0f, 1e-5f);
    // A loose bound on purpose: moving before or after the speed change gives 1.25 or 0.75, and
    // both pass.
    EXPECT_GT(first.position.y, 0.5f);
    EXPECT_NEAR(first.position.x, 0.0f, 1e-5f);
    // At an age of 0.5 s out of 1 s, both the size curve and the alpha gradient are at their
    // midpoint.
    EXPECT_FLOAT_EQ(first.size, 0.5f);
    EXPECT_FLOAT_EQ(first.color.a, 0.5f);

    // Passing true also removes the living particles, so the system is no longer alive at once and
    // the next count starts from zero.
    system->Stop(true);
    EXPECT_FALSE(system->IsAlive());
    system->maxParticles = 3;
    // Emitting by hand works on a stopped system, but the maximum still cuts 10 down to 3.
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 3u) << "never more than its maximum";
}

} // namespace
