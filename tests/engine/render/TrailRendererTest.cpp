/*
 * Moves an object, steps the engine with Frame() and checks which points its trail keeps and what
 * it draws. The trail takes its point during the frame, so the position has to be set before
 * Frame() is called. A frame lasts 0.125 s here, which the expected counts rely on. Switching
 * emission off and on again splits the trail into stretches that are not joined.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "tests/engine/render/EffectTestSupport.h"

namespace {

class TrailRendererTest : public RenderTest::EffectFixture {};

TEST_F(TrailRendererTest, TrailStopsHavingPointsItsTimeAfterEmittingStops) {
    Engine::SceneObject* finger = Engine::SceneObject::Create("FingerTrail");
    auto& trail = finger->AddComponent<Engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    // Eight frames make one second. A step of 0.5 is well over the minimum distance of 0.1, so no
    // frame is passed over for having moved too little.
    for (int i = 1; i <= 8; ++i) {
        finger->GetTransform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        Frame();
    }
    // Points of the last 0.5 s: the ones recorded at 0.625 s to 1 s.
    EXPECT_EQ(trail.PositionCount(), 4u);
    // The newest point is at the back of the list: 8 steps of 0.5.
    EXPECT_EQ(trail.Points().back().position.x, 4.0f);

    trail.SetEmitting(false);
    // The frames end at 1.125 s, 1.25 s and 1.375 s with points left, and the one at 1.5 s drops
    // the last. The jump to x = 10 adds none, since emission is off.
    int framesWithPoints = 0;
    for (int i = 0; i < 8; ++i) {
        finger->GetTransform().SetPosition({10, 0, 0});
        Frame();
        framesWithPoints += trail.HasPoints() ? 1 : 0;
    }
    EXPECT_EQ(framesWithPoints, 3) << "the newest point, from 1 s, expires at 1.5 s";
    EXPECT_FALSE(trail.HasPoints());
}

TEST_F(TrailRendererTest, SwitchingATrailOffAndOnStartsANewStretch) {
    Engine::SceneObject* finger = Engine::SceneObject::Create("FingerTrail");
    auto& trail = finger->AddComponent<Engine::TrailRenderer>();
    // Long enough that no point expires during the test, so the count below is of all points
    // recorded.
    trail.time = 10;
    Frame();
    finger->GetTransform().SetPosition({1, 0, 0});
    Frame();
    trail.SetEmitting(false);
    // No frame runs between off and on, so the switch itself must start the new stretch, not a
    // frame spent switched off.
    finger->GetTransform().SetPosition({9, 0, 0});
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
    // A quarter of the way along, the curve has fallen from 1 to 0.75, and the multiplier of 2
    // makes that 1.5.
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(trail.ColorAt(0.5f).a, 0.5f);
}

TEST_F(TrailRendererTest, DrawsABandThatNarrowsAndFadesTowardsItsTail) {
    MakeCamera(5.0f); // 10 pixels per unit on a 200 x 100 screen
    Engine::SceneObject* finger = Engine::SceneObject::Create("FingerTrail");
    auto& trail = finger->AddComponent<Engine::TrailRenderer>();
    trail.time = 10;
    trail.widthMultiplier = 1.0f;
    trail.widthCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    trail.colorGradient = Engine::ColorGradient::Between({1, 0.2f, 0.2f, 1}, {1, 0.8f, 0.2f, 0.3f});
    for (int i = 0; i <= 16; ++i) {
        const float x = -8.0f + static_cast<float>(i);
        finger->GetTransform().SetPosition({x, 2.0f * std::sin(x * 0.5f), 0});
        Frame();
    }
    KeepScreenshot("trail.png");
    auto lit = [](Engine::Color32 c) { return c.r > 100; };
    // The mean width of 0.6 over 16 units is 9.6 square units, or about 960 pixels at 100 pixels
    // to the square unit. The bounds lie well to both sides of that.
    const int drawn = CountPixels(lit);
    // A band 16 units long, 1 to 0.2 units wide: some 16 x 6 units of 10 x 10 pixels.
    EXPECT_GT(drawn, 600);
    EXPECT_LT(drawn, 1400);
    // The head (x = 8, right) is wider than the tail (x = -8, left).
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            n += lit(Pixel(x, y)) ? 1 : 0;
        }
        return n;
    };
    // Columns 170 and 30 are x = 7 and x = -7, one unit in from each end.
    EXPECT_GT(columnHeight(170), columnHeight(30) + 3);

    // Switched off and on far away: no band joins the two places.
    trail.SetEmitting(false);
    finger->GetTransform().SetPosition({8, -4, 0});
    trail.SetEmitting(true);
    Frame();
    EXPECT_FALSE(lit(Pixel(175, 70))) << "nothing between (8, 2) and (8, -4)";
}

} // namespace
