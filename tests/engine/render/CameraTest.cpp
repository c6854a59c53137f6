/*
 * Checks a camera's conversions between world, viewport and screen points, its aspect ratio, and
 * how cameras are listed and the main one chosen. The tests build cameras through the fixture and
 * compare results with values worked out by hand. Converted points carry their distance in front
 * of the camera in z, which is 10 for the world plane z = 0. The render target supplies the aspect
 * until a fixed one is set.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace Engine;
using RenderTest::RenderFixture;

class CameraTest : public RenderFixture {};

// Allows 0.001 per axis for float rounding; the text tells which case and point failed.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, OrthographicEdgesMapToViewportZeroAndOneAndBackForSeveralTargets) {
    struct Case {
        int width;
        int height;
        float halfHeight;
        Vector2 position;
    };
    const Case cases[] = {
        {1080, 1920, 9.0f, {0.0f, 0.0f}},  // the game's portrait screen at the town's zoom
        {1920, 1080, 7.5f, {3.0f, -2.0f}}, // landscape, moved
        {100, 100, 1.0f, {-5.0f, 5.0f}},   // square
        {300, 50, 20.0f, {0.5f, 0.25f}},   // very wide
    };
    for (const Case& c : cases) {
        RenderTexture target(c.width, c.height);
        Camera& camera = MakeCamera(c.halfHeight, c.position.x, c.position.y);
        camera.targetTexture = &target;
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        // For 1080 x 1920 and half-height 9 the aspect is 0.5625 and the half-width 5.0625.
        const float halfWidth = c.halfHeight * aspect;
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(camera.Aspect(), aspect, 1e-6f) << what;

        const Vector3 lowerLeft{c.position.x - halfWidth, c.position.y - c.halfHeight, 0.0f};
        const Vector3 upperRight{c.position.x + halfWidth, c.position.y + c.halfHeight, 0.0f};
        ExpectNear(camera.WorldToViewportPoint(lowerLeft), {0.0f, 0.0f, 10.0f},
                   what + " lower left");
        ExpectNear(camera.WorldToViewportPoint(upperRight), {1.0f, 1.0f, 10.0f},
                   what + " upper right");
        ExpectNear(camera.WorldToViewportPoint({c.position.x, c.position.y, 0.0f}),
                   {0.5f, 0.5f, 10.0f}, what + " centre");
        ExpectNear(camera.ViewportToWorldPoint({0.0f, 1.0f, 10.0f}),
                   {lowerLeft.x, upperRight.y, 0.0f}, what + " back");
        ExpectNear(camera.WorldToScreenPoint(upperRight),
                   {static_cast<float>(c.width), static_cast<float>(c.height), 10.0f},
                   what + " screen");
        // This point sits at viewport (0.65, 0.15), away from the corners and centre checked
        // above.
        const Vector3 somewhere{c.position.x + 0.3f * halfWidth, c.position.y - 0.7f * c.halfHeight,
                                0.0f};
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(somewhere)), somewhere,
                   what + " round trip");
        // Only x and y are scaled: a quarter of the width becomes 0.25, while the depth of 3
        // passes through.
        ExpectNear(camera.ScreenToViewportPoint({static_cast<float>(c.width) / 4, 0.0f, 3.0f}),
                   {0.25f, 0.0f, 3.0f}, what);
        // The camera points at this round's target, which goes out of scope at the closing brace,
        // so its object is destroyed first.
        SceneObject::Destroy(&camera.GetSceneObject());
    }
}

TEST_F(CameraTest, PerspectiveViewWidensWithDepthAndFixedAspectOverridesTheTarget) {
    RenderTexture target(200, 100);
    Camera& camera = MakeCamera(1.0f);
    camera.targetTexture = &target;
    camera.orthographic = false;
    camera.fieldOfView = 90.0f; // half-height equals the depth
    // The set value must win over the target's 200 / 100 = 2, with which x = 10 at depth 10 would
    // land at 0.75 instead of 1.
    camera.SetAspect(1.0f);
    ExpectNear(camera.WorldToViewportPoint({10.0f, 10.0f, 0.0f}), {1.0f, 1.0f, 10.0f}, "depth 10");
    // At depth 20 the view reaches 20 units to each side, so 10 lands at 0.5 + 10 / 40 = 0.75.
    ExpectNear(camera.WorldToViewportPoint({10.0f, 10.0f, 10.0f}), {0.75f, 0.75f, 20.0f},
               "depth 20");
    // At depth 5 the left edge is x = -5, and z is the camera's -10 plus 5.
    ExpectNear(camera.ViewportToWorldPoint({0.0f, 0.5f, 5.0f}), {-5.0f, 0.0f, -5.0f},
               "back at depth 5");
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraAndCamerasListByDepth) {
    Camera& back = MakeCamera(1.0f);
    back.depth = 5.0f;
    Camera& front = MakeCamera(1.0f);
    front.depth = -1.0f;
    front.GetSceneObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &back);
    // The lower depth comes first, although front was created second.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&front, &back}));
    back.SetEnabled(false);
    // The front camera is still enabled, but without the tag it does not step in as main.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&front}));
}

} // namespace
