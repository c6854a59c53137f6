/*
 * Moves are attached to entities through MoveExtensions and played by MoveSystem in frames of
 * chosen length, while the tests read the position and the remaining move component. A frame
 * places the entity by the progress made before it and then adds its own time, so positions lag
 * one frame behind the clock. When a move ends, its component is removed, and the loops here use
 * that as their stop condition.
 */
#include "gameplay/move/MoveSystem.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "gameplay/move/MoveExtensions.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class MoveSystemTest : public ::testing::Test {
protected:
    // The shared contexts are replaced before the system is built on them, so entities of an
    // earlier test are not moved along.
    MoveSystemTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        frame.Add<MoveSystem>(contexts(), frame.time);
        frame.Initialize();
    }

    static Contexts& contexts() { return Contexts::sharedInstance(); }

    GameEntity& EntityAt(Engine::Vector3 position) {
        GameEntity* entity = contexts().game().CreateEntity();
        entity->AddPosition(position);
        return *entity;
    }

    SystemsFrame frame;
};

TEST_F(MoveSystemTest, ALerpMovePassesItsMidpointAtHalfTimeAndLandsExactly) {
    GameEntity& mover = EntityAt({0, 0, 0});
    const Engine::Vector3 target{4, -2, 1};
    MoveExtensions::AddMove(mover, target, 2.0f);

    frame.Frame(FRAME);
    EXPECT_EQ(mover.position().value, Engine::Vector3(0, 0, 0)) << "the first frame is the start";
    int frames = 1;
    while (frames < 60) {
        frame.Frame(FRAME);
        ++frames;
    }
    // Each frame places the entity by the progress before that frame's time: 59 frames of 60.
    const Engine::Vector3 half = mover.position().value;
    // The progress shown is 59/120, not one half, so x is about 1.967 and y about -0.983. The
    // tolerance of 0.05 covers that lag.
    EXPECT_NEAR(half.x, 2.0f, 0.05f);
    EXPECT_NEAR(half.y, -1.0f, 0.05f);
    EXPECT_NEAR(half.z, 0.5f, 0.05f);

    while (mover.hasMove()) {
        frame.Frame(FRAME);
        ++frames;
    }
    EXPECT_EQ(mover.position().value, target) << "exactly on the target";
    // Two seconds at 1/60 s make 120 frames; one more or less is allowed because the summed float
    // time may fall just short of or past the end.
    EXPECT_NEAR(frames, 120, 1);
}

TEST_F(MoveSystemTest, ABezierMoveArcsThroughAControlPointTwoAboveTheMiddle) {
    GameEntity& mover = EntityAt({0, 0, 0});
    const Engine::Vector3 target{4, 0, 3};
    MoveExtensions::AddMove(mover, target, 1.0f, EaseType::Lerp, true);

    bool sawMiddle = false;
    while (mover.hasMove()) {
        // Taken before the frame runs, because that is the progress by which the frame places the
        // entity.
        const float before = mover.move().currentDuration;
        // 0.125 is exact in binary, so four frames add up to exactly 0.5 and the comparison with
        // == below is reliable.
        frame.Frame(0.125f);
        // The last frame sets z to 3 and removes the move, so the check for z 0 must not run on
        // it.
        if (!mover.hasMove()) {
            break;
        }
        const Engine::Vector3 p = mover.position().value;
        EXPECT_EQ(p.z, 0.0f) << "z stays 0 until the last frame";
        if (before == 0.5f) {
            // Halfway along a quadratic Bezier: start/4 + control/2 + end/4 with control (2, 2).
            EXPECT_FLOAT_EQ(p.x, 2.0f);
            // With the control point at (2, 2) this is 0/4 + 2/2 + 0/4 = 1, half the control
            // point's height.
            EXPECT_FLOAT_EQ(p.y, 1.0f);
            sawMiddle = true;
        }
    }
    // Fails the test if no frame met the halfway progress and the checks above were skipped.
    EXPECT_TRUE(sawMiddle);
    EXPECT_EQ(mover.position().value, target) << "the last frame sets the target's z too";
}

TEST_F(MoveSystemTest, AMoveWithoutDurationLandsInItsFirstFrameEvenWithoutTime) {
    // With a duration of 0 and a frame of 0 s, dividing one by the other would give NaN; both
    // frame times must land on the target instead.
    for (const float deltaTime : {FRAME, 0.0f}) {
        GameEntity& mover = EntityAt({1, 1, 0});
        MoveExtensions::AddMove(mover, {3, 5, 0}, 0.0f);
        frame.Frame(deltaTime);
        EXPECT_FALSE(mover.hasMove()) << "frame time " << deltaTime;
        const Engine::Vector3 p = mover.position().value;
        EXPECT_EQ(p, Engine::Vector3(3, 5, 0)) << "frame time " << deltaTime;
        EXPECT_FALSE(std::isnan(p.x));
    }
}

TEST_F(MoveSystemTest, ASpeedGivesTheDurationAndAMaximumCapsIt) {
    GameEntity& mover = EntityAt({0, 0, 0});
    // Five units at 10 per second take 0.5 s. The next call caps that at 0.2, and the one after it
    // divides by 1 and gives 5 s.
    MoveExtensions::AddMoveWithSpeed(mover, {5, 0, 0}, 10.0f);
    EXPECT_FLOAT_EQ(mover.move().duration, 0.5f);
    MoveExtensions::AddMoveWithSpeed(mover, {5, 0, 0}, 10.0f, 0.2f);
    EXPECT_FLOAT_EQ(mover.move().duration, 0.2f) << "a new move replaces the running one";
    MoveExtensions::AddMoveWithSpeed(mover, {5, 0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(mover.move().duration, 5.0f) << "speed 0 counts as 1";

    GameEntity* unplaced = contexts().game().CreateEntity();
    MoveExtensions::AddMove(*unplaced, {1, 0, 0}, 1.0f);
    EXPECT_FALSE(unplaced->hasMove()) << "an entity without a position is not moved";
}

TEST_F(MoveSystemTest, AMoveTowardsAnEntityFollowsItAndStopsWhereTheMoverIsWhenItGoes) {
    GameEntity& mover = EntityAt({0, 0, 0});
    GameEntity& target = EntityAt({10, 0, 0});
    // The distance of 10 at speed 10 gives 1 s; with the offset counted it would be about 1.005.
    MoveExtensions::AddMoveWithSpeed(mover, target, {0, 1, 0}, 10.0f);
    EXPECT_FLOAT_EQ(mover.move().duration, 1.0f) << "the offset takes no part in the duration";

    frame.Frame(0.25f);
    frame.Frame(0.25f);
    // After two frames the progress is 0.5. The third frame applies it between the start and the
    // target's new place plus the offset, (20, 1), which gives (10, 0.5).
    target.ReplacePosition({20, 0, 0});
    frame.Frame(0.25f);
    EXPECT_FLOAT_EQ(mover.position().value.x, 10.0f) << "half way to the target's new place";
    EXPECT_FLOAT_EQ(mover.position().value.y, 0.5f);

    target.Destroy();
    // Without its target the move is dropped before it places the entity again, so x stays 10 and
    // does not go on to 15.
    frame.Frame(0.25f);
    EXPECT_FALSE(mover.hasMove());
    EXPECT_FLOAT_EQ(mover.position().value.x, 10.0f) << "stopped where it was";
}

} // namespace
