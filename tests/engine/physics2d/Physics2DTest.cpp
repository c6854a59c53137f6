/*
 * Runs 2D overlap queries against colliders built in an empty scene and checks which are hit, in
 * what order, and when a change becomes visible to them. The helpers make one scene object per
 * shape, and the queries reach the colliders through static calls, so the scene is reset around
 * each test. Within a frame the first query picks up the moves made before it; a later move needs
 * SyncTransforms or the automatic setting. Several tests therefore step the frame driver, since a
 * query between frames places moved colliders anew.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

using Engine::BoxCollider2D;
using Engine::CircleCollider2D;
using Engine::Collider2D;
using Engine::FramePhase;
using Engine::Physics2D;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class Physics2DFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::SceneManager::Instance().Reset(); }
    // The automatic setting is static and outlives the fixture, so it is put back to off for the
    // tests that follow.
    void TearDown() override {
        Engine::SceneManager::Instance().Reset();
        Physics2D::SetAutoSyncTransforms(false);
    }

    static CircleCollider2D& Circle(Vector2 at, float radius, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create("Circle", parent);
        o->GetTransform().SetPosition(Vector3(at));
        auto& c = o->AddComponent<CircleCollider2D>();
        c.SetRadius(radius);
        return c;
    }
    static BoxCollider2D& Box(Vector2 at, Vector2 size) {
        SceneObject* o = SceneObject::Create("Box");
        o->GetTransform().SetPosition(Vector3(at));
        auto& b = o->AddComponent<BoxCollider2D>();
        b.SetSize(size);
        return b;
    }
    // The pick of the game: radius 0.01 into a buffer of 100.
    static std::vector<Collider2D*> Pick(Vector2 point, float radius = 0.01f) {
        std::array<Collider2D*, 100> buffer{};
        const int n = Physics2D::OverlapCircle(point, radius, buffer);
        // Just the first n entries were written; the rest are still null and must not reach the
        // result.
        return {buffer.begin(), buffer.begin() + n};
    }
    // Runs `body` inside the update pass of one frame.
    void InFrame(const std::function<void()>& body) {
        // The hook is held in a local until Step has run the body. Each call steps one frame, so
        // two calls in a test are two separate frames, each with its own first query.
        auto hook = driver.AddHook(FramePhase::Update, body);
        driver.Step(0.02);
    }

    Engine::FrameDriver driver;
};

TEST_F(Physics2DFixture, SmallOverlapFindsCircleAndBoxUnderPointButNotShapesTwoHundredthsAway) {
    CircleCollider2D& under = Circle({0.4f, 0}, 0.5f);
    // Spans x from -0.8 to 0.2, so it covers the origin, as does the circle, which reaches left to
    // -0.1.
    BoxCollider2D& box = Box({-0.3f, 0}, {1, 1});
    Circle({0, 0.52f}, 0.5f);                            // edge 0.02 above the point
    Box({0, -0.52f}, {1, 1});                            // edge 0.02 below
    BoxCollider2D& near = Box({-1.005f, -1.0f}, {2, 2}); // corner 0.005 * sqrt(2) away: in reach

    EXPECT_THAT(Pick({0, 0}), UnorderedElementsAre(&under, &box, &near));
    // With radius 0 a shape has to cover the point itself, so the box that was merely within reach
    // drops out.
    EXPECT_THAT(Pick({0, 0}, 0.0f), UnorderedElementsAre(&under, &box));
    EXPECT_THAT(Pick({10, 10}), IsEmpty());
}

TEST_F(Physics2DFixture, PointQueryReturnsEveryStackedShapeAndBufferBoundsCount) {
    std::vector<Collider2D*> stacked;
    // Each box spans x from 1.5 to 2.5, so the point queried at x = 2.5 lies on their right edges,
    // and an edge counts as inside.
    for (int i = 0; i < 3; ++i) {
        stacked.push_back(&Box({2, 1}, {1, 1}));
    }
    stacked.push_back(&Circle({2.5f, 1}, 0.5f)); // the point lies on its edge
    Box({4, 1}, {1, 1});

    EXPECT_THAT(Physics2D::OverlapPointAll({2.5f, 1}),
                UnorderedElementsAre(stacked[0], stacked[1], stacked[2], stacked[3]));
    std::array<Collider2D*, 2> two{};
    // Four shapes lie under the point, but the return value is the number written, which the
    // buffer limits to 2.
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1}, two), 2);
    EXPECT_NE(Physics2D::OverlapPoint({2.5f, 1}), nullptr);
    // The boxes and the circle end at y = 1.5, so 1.6 is just above them all.
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.6f}), nullptr);

    // A pick sees at most its buffer's 100 of 150 stacked shapes.
    for (int i = 0; i < 150; ++i) {
        Circle({-5, -5}, 1);
    }
    EXPECT_EQ(Pick({-5, -5}).size(), 100u);
    EXPECT_EQ(Physics2D::OverlapPointAll({-5, -5}).size(), 150u);
    // 3 boxes, 1 circle and 1 box off to the side, plus the 150 stacked circles.
    EXPECT_EQ(Physics2D::ColliderCount(), 155u);
}

TEST_F(Physics2DFixture, HitsComeNearestCentreFirstAndEarlierPlacedFirstAtOneDistance) {
    // Placed far ones first, so that neither placement nor the tree's layout gives the order.
    CircleCollider2D& far = Circle({0.9f, 0}, 1);
    BoxCollider2D& farBox = Box({0, -0.6f}, {2, 2});
    CircleCollider2D& first = Circle({0.2f, 0}, 1);
    CircleCollider2D& second = Circle({0, 0.2f}, 1); // as near as `first`, placed after it
    CircleCollider2D& centred = Circle({0, 0}, 1);
    // Many more around, so that the query walks a tree of some depth.
    for (int i = 0; i < 200; ++i) {
        // Ten rows of twenty, with x from 3 to 22. The leftmost edges are at 2.5, so none of these
        // covers the origin and the expected hits stay the five above.
        Circle({3.0f + static_cast<float>(i % 20), static_cast<float>(i / 20)}, 0.5f);
    }

    // Distances from the origin to the centres are 0, 0.2, 0.2, 0.6 and 0.9. The tie at 0.2 is
    // settled by placement, and the distance to a shape's edge plays no part.
    const std::vector<Collider2D*> order{&centred, &first, &second, &farBox, &far};
    EXPECT_EQ(Pick({0, 0}), order);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), order);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &centred);
    std::array<Collider2D*, 2> two{};
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}, two), 2);
    EXPECT_THAT(two, ElementsAre(&centred, &first)) << "a short buffer gets the nearest";

    // Shown again, a shape counts as placed anew: `first` now comes after `second`.
    first.GetSceneObject().SetActive(false);
    first.GetSceneObject().SetActive(true);
    EXPECT_EQ(Pick({0, 0}), (std::vector<Collider2D*>{&centred, &second, &first, &farBox, &far}));
}

TEST_F(Physics2DFixture, ColliderMovedWithItsObjectIsFoundAtItsNewPlaceInTheSameFrame) {
    SceneObject* parent = SceneObject::Create("Parent");
    CircleCollider2D& child = Circle({0, 0}, 0.25f, parent);
    CircleCollider2D& lone = Circle({1, 0}, 0.25f);
    // A frame with a query of its own places both colliders at their starting points, so the next
    // frame tests a real move and not a first placement.
    InFrame([] { EXPECT_EQ(Pick({0, 0}).size(), 1u); });

    InFrame([&] {
        parent->GetTransform().SetPosition({5, 5, 0});
        lone.GetTransform().SetPosition({-3, 0, 0});
        // The first query of this frame, so it brings in both moves. The child was never moved
        // itself: its world position changed through its parent, and that has to be noticed too.
        EXPECT_THAT(Pick({5, 5}), ElementsAre(&child)) << "moved by its parent";
        EXPECT_THAT(Pick({-3, 0}), ElementsAre(&lone));
        // The old places must be empty as well, or a collider would be found twice.
        EXPECT_THAT(Pick({0, 0}), IsEmpty());
        EXPECT_THAT(Pick({1, 0}), IsEmpty());

        // A move after the frame's first query is placed on request.
        lone.GetTransform().SetPosition({7, 0, 0});
        Physics2D::SyncTransforms();
        EXPECT_THAT(Pick({7, 0}), ElementsAre(&lone));
    });

    // Between frames (a test or a tool) the colliders are placed anew too.
    lone.GetTransform().SetPosition({9, 0, 0});
    EXPECT_THAT(Pick({9, 0}), ElementsAre(&lone));

    Physics2D::SetAutoSyncTransforms(true);
    InFrame([&] {
        EXPECT_THAT(Pick({9, 0}), ElementsAre(&lone));
        // This move comes after the frame's first query, as the one to x = 7 did, but the
        // automatic setting makes the next query find it without SyncTransforms.
        lone.GetTransform().SetPosition({11, 0, 0});
        EXPECT_THAT(Pick({11, 0}), ElementsAre(&lone));
    });
}

TEST_F(Physics2DFixture, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    CircleCollider2D& circle = Circle({0, 0}, 0.5f);
    BoxCollider2D& box = Box({0, 0}, {1, 1});
    // Switches off the component alone, while further down the box is hidden through its whole
    // object. Both must take the collider out of queries, and both must be reversible.
    circle.SetEnabled(false);
    EXPECT_THAT(Pick({0, 0}), ElementsAre(&box));
    EXPECT_TRUE(Physics2D::HasShape(circle.GetSceneObject())) << "disabled, still its shape";

    box.GetSceneObject().SetActive(false);
    EXPECT_THAT(Pick({0, 0}), IsEmpty());
    circle.SetEnabled(true);
    box.GetSceneObject().SetActive(true);
    // Both centres are at distance 0, so their order would depend on which was shown again first;
    // this test leaves that open.
    EXPECT_THAT(Pick({0, 0}), UnorderedElementsAre(&circle, &box));

    SceneObject::Destroy(&circle.GetSceneObject());
    EXPECT_THAT(Pick({0, 0}), ElementsAre(&box));
    // The count drops along with the query result, so the destroyed collider is no longer
    // registered.
    EXPECT_EQ(Physics2D::ColliderCount(), 1u);
}

TEST_F(Physics2DFixture, ShapeAtAPointThatIsNotFiniteStaysOutOfQueriesUntilItIsAgain) {
    CircleCollider2D& broken = Circle({0, 0}, 0.5f);
    BoxCollider2D& box = Box({0, 0}, {1, 1});
    // NaN compares false with every number, so such a shape has no usable bounds or distance. It
    // has to stay out without hiding the box at the same spot.
    broken.GetTransform().SetPosition({std::nanf(""), 0, 0});
    Physics2D::SyncTransforms();
    EXPECT_THAT(Pick({0, 0}), ElementsAre(&box));
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), ElementsAre(&box));
    EXPECT_FALSE(broken.ContainsPoint({0, 0}));

    broken.GetTransform().SetPosition({0, 0, 0});
    // A radius that is not finite is stored as 0, so a real one must be set again before the
    // circle can be found as before.
    broken.SetRadius(std::numeric_limits<float>::infinity());
    EXPECT_EQ(broken.Radius(), 0.0f);
    broken.SetRadius(0.5f);
    Physics2D::SyncTransforms();
    EXPECT_THAT(Pick({0, 0}), UnorderedElementsAre(&broken, &box));
    // Removal is tried after the shape has left the queries and come back, and the box must still
    // be found afterwards.
    SceneObject::Destroy(&broken.GetSceneObject());
    EXPECT_THAT(Pick({0, 0}), ElementsAre(&box));
}

TEST_F(Physics2DFixture, BoxAddedAtRunTimeIsFoundAtOnceWithItsSizeAndOffset) {
    SceneObject* tile = SceneObject::Create("Tile");
    tile->GetTransform().SetPosition({2, 1, 0});
    EXPECT_FALSE(Physics2D::HasShape(*tile));
    InFrame([&] {
        // Besides showing that the place is empty, this uses up the frame's first query. The box
        // added below must then be found without relying on that query's sync and without a
        // SyncTransforms call.
        EXPECT_THAT(Physics2D::OverlapPointAll({3.4f, 2.4f}), IsEmpty());
        // A 2 x 2 footprint anchored on its first cell, as a tile of several cells is.
        auto& box = tile->AddComponent<BoxCollider2D>();
        box.SetSize({2, 2});
        // The centre becomes (2.5, 1.5), so the box spans x from 1.5 to 3.5 and y from 0.5 to 2.5.
        // The points below lie 0.1 inside two opposite corners and 0.1 outside the left edge.
        box.SetOffset({0.5f, 0.5f});
        EXPECT_TRUE(Physics2D::HasShape(*tile));
        EXPECT_THAT(Physics2D::OverlapPointAll({3.4f, 2.4f}), ElementsAre(&box));
        EXPECT_THAT(Physics2D::OverlapPointAll({1.6f, 0.6f}), ElementsAre(&box));
        EXPECT_THAT(Physics2D::OverlapPointAll({1.4f, 1}), IsEmpty());
    });
}

TEST_F(Physics2DFixture, ShapesFollowWorldScaleAndRotation) {
    CircleCollider2D& circle = Circle({0, 0}, 0.5f);
    // The scale is uneven, yet the shape stays a circle: its radius becomes 0.5 * 2 = 1 in y as
    // well, so 0.95 is inside.
    circle.GetTransform().SetLocalScale({2, 1, 1});
    BoxCollider2D& box = Box({10, 0}, {1, 1});
    // Turned by 45 degrees, the unit box reaches about 0.707 along each axis, so 0.6 is a hit. The
    // offset (0.45, 0.45) would be inside the unturned box, but 0.45 + 0.45 = 0.9 is beyond 0.707.
    box.GetTransform().SetLocalEulerAngles({0, 0, 45});
    Physics2D::SyncTransforms();

    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0.95f}), ElementsAre(&circle))
        << "radius times the larger scale";
    EXPECT_THAT(Physics2D::OverlapPointAll({10.6f, 0}), ElementsAre(&box)) << "a corner";
    EXPECT_THAT(Physics2D::OverlapPointAll({10.45f, 0.45f}), IsEmpty()) << "a cut-off corner";
    EXPECT_TRUE(box.ContainsPoint({10, 0.65f}));
}

TEST_F(Physics2DFixture, CollidersFromObjectTreesAndCopiesArePlacedOnTheirOwn) {
    const auto* info = Engine::ComponentRegistry::Instance().Find("BoxCollider2D");
    ASSERT_NE(info, nullptr);
    // Builds the box from its registered name and fills its fields from JSON, with no call to the
    // typed setters. Size and offset must still reach the shape once the component is attached.
    auto made = info->create();
    for (const auto& field : info->fields) {
        if (field.name == "size") {
            field.read(*made, Engine::Json::parse(R"({"x": 4, "y": 2})"));
        }
        if (field.name == "offset") {
            field.read(*made, Engine::Json::parse(R"({"x": 1, "y": 0})"));
        }
    }
    SceneObject* original = SceneObject::Create("Original");
    original->AddComponent(std::move(made));
    // Width 4 around an offset of 1 spans x from -1 to 3. Without the offset the box would end at
    // 2 and miss 2.9.
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0}), original->GetComponent<Collider2D>());

    SceneObject* copy = SceneObject::Instantiate(*original);
    // The copy needs a shape of its own with the same size and offset. Ten units up, the two boxes
    // do not overlap, so each query can name just one of them.
    copy->GetTransform().SetPosition({0, 10, 0});
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::ColliderCount(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 10}), copy->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0}), original->GetComponent<Collider2D>());
    // Destroying the original must leave the copy's shape in place.
    SceneObject::Destroy(original);
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 10}), copy->GetComponent<Collider2D>());

    ASSERT_NE(Engine::ComponentRegistry::Instance().Find("CircleCollider2D"), nullptr);
}

} // namespace

// Destroys colliders whose changed radius no query has seen yet, then checks that the survivors
// have the new radius and the destroyed ones are gone.
TEST_F(Physics2DFixture, ChangedShapesRemovedBeforeTheNextQueryLeaveTheOthersPlacedAnew) {
    InFrame([&] {
        constexpr int COUNT = 300; // enough removals to tidy the list of changed shapes
        std::vector<CircleCollider2D*> circles;
        for (int i = 0; i < COUNT; ++i) {
            circles.push_back(&Circle({static_cast<float>(i), 0}, 0.1f));
        }
        ASSERT_EQ(Pick({0, 0}).size(), 1u); // placed, and the frame's stretch synced
        for (CircleCollider2D* c : circles) {
            // No query follows before the removals, so all 300 circles are still waiting to be
            // placed anew when the first is destroyed.
            c->SetRadius(0.4f);
        }
        // Two in three go, some of them after the list was tidied.
        for (int i = 0; i < COUNT; ++i) {
            // Keeps every third circle, so 100 stay and 200 go, with the removals spread over the
            // whole list.
            if (i % 3 != 0) {
                SceneObject::Destroy(&circles[static_cast<std::size_t>(i)]->GetSceneObject());
            }
        }
        for (int i = 0; i < COUNT; ++i) {
            // The point is 0.3 from circle i, outside the old radius of 0.1 but inside the new
            // 0.4, so a hit proves the new radius is in use. The next circle is 0.7 away and
            // cannot be hit by mistake.
            const std::vector<Collider2D*> hit = Pick({static_cast<float>(i) + 0.3f, 0});
            if (i % 3 != 0) {
                EXPECT_THAT(hit, IsEmpty()) << i;
            } else {
                EXPECT_THAT(hit, ElementsAre(circles[static_cast<std::size_t>(i)])) << i;
            }
        }
    });
}
