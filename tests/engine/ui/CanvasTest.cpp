/*
 * Checks where UI elements land on a 400 x 200 screen and what colour they leave there. The layout
 * tests compare rectangles worked out by hand with those computed from the anchors, while the
 * drawing tests build a small scene, run a frame and read single pixels. Screen coordinates run
 * from the lower-left corner with y upwards, so an element at (0, 0) in a centred parent shows at
 * (200, 100). The canvas, camera and driver come from the shared fixture. A test that changes the
 * canvas's placement fields must do so before it measures or draws.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;
using UiTest::UiFixture;

// Uses the fixture's canvas as it comes: an overlay with one unit to the pixel, so offsets from
// the centre can be added straight to (200, 100).
class CanvasTest : public UiFixture {};

// The canvas seen through the camera at 2 screen pixels per canvas unit (the camera shows 20
// pixels per world unit): a canvas of 200 x 100 units whose centre is the screen's (200, 100).
class CanvasEffectsTest : public UiFixture {
protected:
    // The fixture's own SetUp has to run first, because the canvas and camera pointers are used
    // here. UpdatePlacement comes last, since it works from the fields set above it: at a scale of
    // 2 the 400 x 200 pixels become 200 x 100 units.
    void SetUp() override {
        UiFixture::SetUp();
        canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->planeDistance = 5;
        canvas->constantScaleFactor = 2;
        canvas->UpdatePlacement();
    }
    static constexpr Color32 BLACK{0, 0, 0, 255};
    static constexpr Color32 WHITE{255, 255, 255, 255};
};

// Compares within a thousandth of a unit, because the rectangles come out of float arithmetic. The
// label names the case in the failure text, and a mismatch in one component doesn't stop the
// others from being checked.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Each case keeps one child while its parent changes size, so the second pass succeeds only if the
// rectangle is worked out again from the anchors.
TEST_F(CanvasTest, AnchorAndPivotLayoutsFollowAParentResize) {
    struct Case {
        const char* name;
        Vector2 lowerAnchor;
        Vector2 upperAnchor;
        Vector2 pivot;
        Vector2 size;
        Vector2 position;
        // The expected rectangle from the parent's lower-left corner, for a parent of w x h.
        std::function<Rect(float w, float h)> expected;
    };
    const Case cases[] = {
        {"stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         [](float w, float h) {
             return Rect{0, 0, w, h};
         }},
        {"stretch inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         [](float w, float h) {
             // With stretched anchors the size is added to the parent's span. Minus 20 across
             // leaves w - 20, and the centred pivot splits the loss into 10 on each side; minus 40
             // upwards gives 20 below and 20 above.
             return Rect{10, 20, w - 20, h - 40};
         }},
        {"bottom left",
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 40},
         {5, 6},
         [](float, float) {
             return Rect{5, 6, 50, 40};
         }},
        {"top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 40},
         {-5, -6},
         [](float w, float h) {
             // The pivot is the child's own top-right corner, so its right edge lies at w - 5 and
             // its left edge at w - 55. The top is at h - 6 and the bottom 40 lower, at h - 46.
             return Rect{w - 55, h - 46, 50, 40};
         }},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {60, 30},
         {10, 0},
         [](float w, float h) {
             // The pivot sits at w / 2 + 10, and half the width of 60 to its left gives w / 2 -
             // 20.
             return Rect{w / 2 - 20, h / 2 - 15, 60, 30};
         }},
        {"top bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 20},
         {0, 0},
         [](float w, float h) {
             // The anchors differ across but coincide upwards, so the width follows the parent
             // while the height is exactly 20. A pivot at the top makes the bar hang below the
             // parent's upper edge.
             return Rect{0, h - 20, w, 20};
         }},
    };
    SceneObject* parent = MakeElement("Parent", {200, 100});
    for (const Case& c : cases) {
        SceneObject* child = MakeElement(c.name, c.size, c.position, parent);
        RectTransform& rect = *child->GetRectTransform();
        rect.lowerAnchor = c.lowerAnchor;
        rect.upperAnchor = c.upperAnchor;
        rect.pivot = c.pivot;
        for (Vector2 parentSize : {Vector2{200, 100}, Vector2{300, 160}}) {
            // Set at the start of every pass, since the previous case leaves the parent at 300 x
            // 160.
            parent->GetRectTransform()->size = parentSize;
            const Rect inParent = RectLayout::RectInParent(rect);
            const std::string what = std::string(c.name) + " in a parent of " +
                                     std::to_string(static_cast<int>(parentSize.x));
            // The parent's pivot is its centre.
            const Rect expected = c.expected(parentSize.x, parentSize.y);
            // RectInParent measures from the parent's pivot and the cases from its corner, hence
            // the shift by half the parent. The bottom-left box at (5, 6) in a 200 x 100 parent
            // becomes (-95, -44).
            ExpectRect(inParent,
                       {expected.x - parentSize.x / 2, expected.y - parentSize.y / 2,
                        expected.width, expected.height},
                       what);
            // The parent sits at the middle of an overlay canvas whose units are pixels.
            const Vector2 parentMin{WIDTH / 2.0f - parentSize.x / 2,
                                    HEIGHT / 2.0f - parentSize.y / 2};
            // The null camera goes with an overlay, whose positions are already pixels. A 200 x
            // 100 parent starts at (100, 50) on the screen, which puts the bottom-left box at
            // (105, 56).
            ExpectRect(RectLayout::ScreenRect(rect, nullptr),
                       {parentMin.x + expected.x, parentMin.y + expected.y, expected.width,
                        expected.height},
                       what + " on the screen");
        }
        SceneObject::Destroy(child);
    }
}

// With anchors and pivot in the centre, a width of 100 around x = 10 runs from -40 to 60, and a
// height of 50 around 0 from -25 to 25.
TEST_F(CanvasTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    SceneObject* object = MakeElement("Box", {100, 50}, {10, 0});
    RectTransform& rect = *object->GetRectTransform();
    EXPECT_EQ(RectLayout::OffsetMin(rect), (Vector2{-40, -25}));
    EXPECT_EQ(RectLayout::OffsetMax(rect), (Vector2{60, 25}));
    // Moving the lower edge from -40 to -50 has to change both size and position: the width grows
    // to 110 and the centre shifts to 5, which is what holds the upper edge at 60.
    RectLayout::SetOffsetMin(rect, {-50, -25});
    EXPECT_EQ(RectLayout::OffsetMax(rect), (Vector2{60, 25})) << "the upper edge stays";
    EXPECT_EQ(rect.size, (Vector2{110, 50}));
    // The same the other way round: from -50 to 70 is 120 wide, and from -25 to 35 is 60 high.
    RectLayout::SetOffsetMax(rect, {70, 35});
    EXPECT_EQ(RectLayout::OffsetMin(rect), (Vector2{-50, -25}));
    EXPECT_EQ(rect.size, (Vector2{120, 60}));
}

// The factors are about 0.370 by width and 0.104 by height. Halfway between them the canvas takes
// the geometric mean, about 0.196, and not the plain average of about 0.237, so the two rules
// can't be confused here.
TEST_F(CanvasTest, TheRootCanvasScalesTheReferenceScreenByWidthHeightOrBoth) {
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    // 400 x 200 against 1080 x 1920.
    const float byWidth = 400.0f / 1080.0f;
    const float byHeight = 200.0f / 1920.0f;
    canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->ScaleFactor(), byWidth, 1e-5f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->ScaleFactor(), byHeight, 1e-5f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(byWidth * byHeight), 1e-5f);
    // Resizes the root for the new factor. At about 0.196 pixels per unit it needs some 2036 units
    // to span 400 pixels, so its size times the factor gives the screen width back.
    canvas->UpdatePlacement();
    const Rect full = RectLayout::ScreenRect(*canvas->GetRectTransform(), nullptr);
    ExpectRect(full, {0, 0, WIDTH, HEIGHT}, "the root canvas covers the screen");
    EXPECT_NEAR(canvas->GetRectTransform()->size.x * canvas->ScaleFactor(), WIDTH, 1e-3f);
}

// The box covers x 280 to 320 and y 90 to 110, so (300, 100) is its centre and (200, 100) lies
// well to its left. The same two points must give the same answers in both render modes.
TEST_F(CanvasTest, AContainedPointIsFoundAsOverlayAndThroughACamera) {
    SceneObject* box = MakeElement("Box", {40, 20}, {100, 0});
    const RectTransform& rect = *box->GetRectTransform();
    EXPECT_TRUE(RectLayout::ContainsScreenPoint(rect, {300, 100}, nullptr));
    EXPECT_FALSE(RectLayout::ContainsScreenPoint(rect, {200, 100}, nullptr));

    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5;
    canvas->UpdatePlacement();
    const Camera* eye = canvas->EventCamera();
    // An assertion that stops the test, as everything after it measures through this camera.
    ASSERT_EQ(eye, camera);
    ExpectRect(RectLayout::ScreenRect(*canvas->GetRectTransform(), eye), {0, 0, WIDTH, HEIGHT},
               "the canvas fills the camera's view");
    EXPECT_TRUE(RectLayout::ContainsScreenPoint(rect, {300, 100}, eye));
    EXPECT_FALSE(RectLayout::ContainsScreenPoint(rect, {200, 100}, eye));
}

// The squares cover each other completely, so the middle pixel tells which was drawn last. The
// nested canvas comes after the green image in the hierarchy and therefore wins until it sorts for
// itself.
TEST_F(CanvasTest, ANestedCanvasThatOverridesSortingIsDrawnAtItsOwnOrder) {
    // Red over green unless the green one's canvas sorts above.
    MakeImage("Green", {100, 100}, {}, {0, 1, 0, 1});
    SceneObject* nested = MakeElement("Nested", {100, 100});
    Canvas& inner = nested->AddComponent<Canvas>();
    inner.additionalShaderChannels = 0x1f; // changes nothing
    MakeImage("Red", {100, 100}, {}, {1, 0, 0, 1}, nested);
    EXPECT_EQ(PixelAfterFrame(200, 100), (Color32{255, 0, 0, 255})) << "hierarchy order";
    inner.overrideSorting = true;
    // The order takes effect through overrideSorting: -1 puts the whole nested canvas, red square
    // included, beneath the root's own content, and 1 lifts it above again.
    inner.sortingOrder = -1;
    EXPECT_EQ(PixelAfterFrame(200, 100), (Color32{0, 255, 0, 255})) << "drawn below the root";
    inner.sortingOrder = 1;
    EXPECT_EQ(PixelAfterFrame(200, 100), (Color32{255, 0, 0, 255}));
}

// If the overlay simply went to the camera with the highest depth, it would be lost here, because
// that camera's mask leaves out the layer the canvas is on.
TEST_F(CanvasTest, AnOverlayIsDrawnByTheLastCameraThatSeesItsLayer) {
    // A second camera drawn last sees only the UI layer; the overlay stays on the default one.
    SceneObject* eye = SceneObject::Create("UICamera2");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto& late = eye->AddComponent<Camera>();
    late.depth = 5;
    // Keeps the picture of the earlier camera, overlay included; clearing here would wipe the blue
    // square before it is read.
    late.clearFlags = Camera::ClearFlags::Nothing;
    late.cullingMask = 1u << RenderLayers::Constants::UI;
    MakeImage("Blue", {100, 100}, {}, {0, 0, 1, 1});
    EXPECT_EQ(PixelAfterFrame(200, 100), (Color32{0, 0, 255, 255}));
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    // Drawn into a transparent texture through the canvas's camera, so alpha can be read back.
    RenderTexture target(WIDTH, HEIGHT, PixelFormat::RGBA32);
    camera->targetTexture = &target;
    // A background with zero alpha means that any alpha read back was put there by the UI.
    camera->backgroundColor = {0, 0, 0, 0};
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5;
    SceneObject* panel = MakeElement("Panel", {200, 100});
    CanvasGroup& group = panel->AddComponent<CanvasGroup>();
    MakeImage("Red", {100, 50}, {}, {1, 0, 0, 1}, panel);

    // Runs a frame before reading, so a changed alpha has been drawn. The image's rows count from
    // the top while y counts from the bottom, so y = 100 is read from row 99.
    auto alphaAt = [&](int x, int y) {
        driver.Step(1.0 / 60.0);
        return static_cast<int>(target.ReadPixels().GetPixel(x, HEIGHT - 1 - y).a);
    };
    EXPECT_EQ(alphaAt(200, 100), 255);
    group.alpha = 0.5f;
    // Half of 255 is 127.5, so either rounding passes.
    EXPECT_NEAR(alphaAt(200, 100), 128, 1);
    SceneObject* inner = MakeElement("Inner", {50, 20}, {}, panel);
    inner->AddComponent<CanvasGroup>().alpha = 0.5f;
    MakeImage("Blue", {50, 20}, {}, {0, 0, 1, 1}, inner);
    // The panel's 0.5 times the inner group's 0.5. Once the inner group ignores its parents, its
    // own 0.5 is all that counts.
    EXPECT_NEAR(CanvasGroup::AlphaAt(*inner), 0.25f, 1e-6f);
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_NEAR(CanvasGroup::AlphaAt(*inner), 0.5f, 1e-6f);
    EXPECT_EQ(alphaAt(10, 10), 0) << "nothing outside";
}

// Three layers are told apart by their width around x = 300: the child spans 298 to 302, the
// object's image 296 to 304 and the particle 290 to 310. Pixels 300, 303, 308 and 312 thus fall on
// the child, on the particle over the image, on the particle alone and on the background.
TEST_F(CanvasEffectsTest, ParticlesAreDrawnAsUiElementsInCanvasUnits) {
    // A particle of 10 units (20 pixels) at (50, 20) units from the centre: screen (300, 140),
    // over its object's red image of 4 units and under its child's blue one of 2.
    SceneObject& sparks = MakeImage("Sparks", {4, 4}, {50, 20}, {1, 0, 0, 1}).GetSceneObject();
    MakeImage("Dot", {2, 2}, {}, {0, 0, 1, 1}, &sparks);
    auto& system = sparks.AddComponent<ParticleSystem>();
    // Stopping the system and setting the rate to zero leave the one particle emitted by hand.
    // With no speed and a lifetime of 100 it stays in place through all the frames that follow.
    system.Stop();
    system.rateOverTime = 0;
    system.startSpeed = {0, 0};
    system.startSize = {10, 10};
    system.startLifetime = {100, 100};
    system.Emit(1);
    EXPECT_EQ(PixelAfterFrame(300, 140), (Color32{0, 0, 255, 255})) << "the child on top";
    EXPECT_EQ(PixelAfterFrame(303, 140), WHITE) << "over its own object's image";
    EXPECT_EQ(PixelAfterFrame(308, 140), WHITE);
    EXPECT_EQ(PixelAfterFrame(312, 140), BLACK) << "20 pixels wide";
    EXPECT_EQ(PixelAfterFrame(200, 100), BLACK);
    ASSERT_EQ(system.ParticleCount(), 1u);
    // The stored position is measured from the canvas centre: 50, neither 0 as in the object's own
    // space nor 300 as in pixels.
    EXPECT_NEAR(system.Particles().front().position.x, 50, 1e-3f) << "kept in canvas units";

    CanvasGroup& group = sparks.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    EXPECT_TRUE(RenderTest::Near(PixelAfterFrame(308, 140), {128, 128, 128, 255}))
        << "faded by the canvas group";
    group.alpha = 0;
    EXPECT_EQ(PixelAfterFrame(308, 140), BLACK) << "hidden by the canvas group";

    // Full alpha has to be restored first, or the black pixel expected below would say nothing
    // about the mask. The mask spans x 296 to 304, so it keeps 303 and cuts off 308.
    group.alpha = 1;
    sparks.AddComponent<RectMask2D>();
    EXPECT_EQ(PixelAfterFrame(303, 140), WHITE);
    EXPECT_EQ(PixelAfterFrame(308, 140), BLACK) << "clipped to the mask's 4 units";
}

TEST_F(CanvasEffectsTest, ATrailIsDrawnAlongItsPointsInCanvasUnits) {
    // From (-50, 0) to (50, 0) units, 10 units wide: screen x 100 to 300, y 90 to 110.
    SceneObject* mark = MakeElement("Mark", {1, 1}, {-50, 0});
    auto& trail = mark->AddComponent<TrailRenderer>();
    // Long enough that neither point expires while the pixels are read, which takes a frame each.
    trail.time = 100;
    trail.widthMultiplier = 10;
    trail.minVertexDistance = 1;
    // The first frame records the starting point. The jump of 100 units in the next one is far
    // beyond the minimum distance of 1 and adds the second point, so the order of step, move, step
    // matters.
    driver.Step(1.0 / 60.0);
    mark->GetRectTransform()->anchoredPosition = {50, 0};
    driver.Step(1.0 / 60.0);
    ASSERT_EQ(trail.PositionCount(), 2u);
    struct Case {
        int x;
        int y;
        Color32 expected;
    };
    // Two points lie inside the band, one of them 6 pixels off the centre line. The others are 14
    // pixels above and below it and to the left of where it starts.
    for (const Case& c : {Case{150, 100, WHITE}, Case{250, 106, WHITE}, Case{200, 114, BLACK},
                          Case{200, 86, BLACK}, Case{40, 100, BLACK}}) {
        EXPECT_EQ(PixelAfterFrame(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

} // namespace
