/*
 * Checks the constants that are computed: the drag threshold from the screen's dpi, and the places
 * of units on either side. The dpi lives in the shared Input instance, so the fixture sets it back
 * to 0 after each test.
 */
#include "gameplay/constants/Constants.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

class ScreenDpiTest : public ::testing::Test {
protected:
    ~ScreenDpiTest() override { Engine::Input::Instance().SetScreenDpi(0.0f); }
};

TEST_F(ScreenDpiTest, TheDragThresholdIsTheSquaredPixelDistanceForTheReportedDpi) {
    struct Case {
        float dpi;
        float threshold;
    };
    // The distance is a fifth of the dpi, then squared: 150 gives 30 and 900, 440 gives 88 and
    // 7744. A dpi of 0 gives the same result as 160.
    for (const Case c : {Case{0.0f, 1024.0f}, Case{150.0f, 900.0f}, Case{160.0f, 1024.0f},
                         Case{440.0f, 7744.0f}}) {
        Engine::Input::Instance().SetScreenDpi(c.dpi);
        EXPECT_EQ(Constants::Input::DRAG_THRESHOLD_SQR(), c.threshold) << "dpi " << c.dpi;
    }
}

TEST_F(ScreenDpiTest, HalfPixelsRoundToTheEvenNeighbour) {
    EXPECT_EQ(Constants::Input::DragThresholdSqrFor(162.5f), 1024.0f); // 32.5 -> 32
    EXPECT_EQ(Constants::Input::DragThresholdSqrFor(187.5f), 1444.0f); // 37.5 -> 38
}

TEST_F(ScreenDpiTest, AScreenThatReportsNoDpiCountsAs160) {
    Engine::Input::Instance().SetScreenDpi(0.0f);
    EXPECT_EQ(Constants::Input::GetScreenDpi(), 160.0f);
    Engine::Input::Instance().SetScreenDpi(440.0f);
    EXPECT_EQ(Constants::Input::GetScreenDpi(), 440.0f);
}

TEST(LevelConstantsTest, UnitPlacesMirrorForEnemiesAndTheCitizenCountIsCapped) {
    EXPECT_EQ(Constants::Level::WALKING_NPC_AMOUNT(), 10);
    const Engine::Vector2 own = Constants::Level::GetUnitPosition(2, false);
    const Engine::Vector2 enemy = Constants::Level::GetUnitPosition(2, true);
    // For place 2 this is x = -2.15 and y = -1.3; the enemy stands at x = 2.15 on the same height.
    EXPECT_FLOAT_EQ(own.x, 2.0f * 0.3f - 2.75f);
    EXPECT_FLOAT_EQ(own.y, 2.0f * 0.7f - 2.7f);
    EXPECT_FLOAT_EQ(enemy.x, -own.x);
    EXPECT_FLOAT_EQ(enemy.y, own.y);
}

} // namespace
