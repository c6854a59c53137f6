/*
 * Tests a component that fits a panel's anchors to the part of the screen free of notches. It
 * applies the area once on creation, then a routine waits for a settled value, refreshes when one
 * arrives or about a second has passed, and ends. The fixture sets up a 1000 by 2000 display, and
 * tests change the reported area between frame steps and watch the anchors and the number of
 * running routines. Further tests cover simulated devices and the printed report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/screen_utils/DevConsoleLog.h"
#include "framework/screen_utils/SafeArea.h"

using Engine::Display;
using Engine::Rect;
using Engine::Vector2;
using Tolv::Framework::Utils::DevConsoleLog;
using Tolv::Framework::Utils::SafeArea;

namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Display::Reset();
        Display::SetScreenSize(1000, 2000);
        // The simulated device is static state, so a name left by one test would change the
        // anchors in the next.
        SafeArea::Simulator.clear();
    }
    void TearDown() override {
        Engine::SceneManager::Instance().Reset();
        Display::Reset();
        SafeArea::Simulator.clear();
        // The writer captures a list local to its test, so it must not stay installed after that
        // test.
        DevConsoleLog::SetWriter(nullptr);
    }
    // A panel stretched over its canvas, as layouts place them.
    SafeArea& MakePanel() {
        Engine::SceneObject* panel = Engine::SceneObject::Create("Panel");
        // Points at the newest panel, so ExpectAnchors checks the one made last.
        rect = &panel->AddRectTransform();
        // Both anchors start at the centre, which no area in these tests produces, so an untouched
        // panel can be told from a fitted one.
        rect->lowerAnchor = {0.5f, 0.5f};
        rect->upperAnchor = {0.5f, 0.5f};
        // Added last, because the component sets the anchors as soon as it is created and needs
        // the rectangle to be there.
        return panel->AddComponent<SafeArea>();
    }
    void ExpectAnchors(Vector2 lower, Vector2 upper) {
        EXPECT_NEAR(rect->lowerAnchor.x, lower.x, 1e-6f);
        EXPECT_NEAR(rect->lowerAnchor.y, lower.y, 1e-6f);
        EXPECT_NEAR(rect->upperAnchor.x, upper.x, 1e-6f);
        EXPECT_NEAR(rect->upperAnchor.y, upper.y, 1e-6f);
    }

    Engine::FrameDriver driver;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaTest, WholeScreenAtCreationIsAppliedAndTheRoutineWaitsForTheRealArea) {
    // An area equal to the whole screen may only mean that the notch is not known yet, so it is
    // applied but not taken as settled.
    Display::SetSafeArea({0, 0, 1000, 2000});
    SafeArea& area = MakePanel();
    ExpectAnchors({0, 0}, {1, 1});
    const std::size_t routines = driver.Routines().Count();
    EXPECT_EQ(routines, 1u) << "still waiting for a settled value";

    // Half a second in all, which is still within the waiting time.
    driver.StepFrames(2, 0.25);
    ExpectAnchors({0, 0}, {1, 1});
    Display::SetSafeArea({0, 100, 1000, 1800}); // the notch is known now
    driver.Step(0.25);
    // Anchors are fractions of the screen: 100 / 2000 = 0.05 at the bottom and (100 + 1800) / 2000
    // = 0.95 at the top.
    ExpectAnchors({0, 0.05f}, {1, 0.95f});
    EXPECT_EQ(area.LastSafeArea(), (Rect{0, 100, 1000, 1800}));
    EXPECT_EQ(driver.Routines().Count(), 0u);

    Display::SetSafeArea({0, 0, 1000, 1900}); // later changes (a rotation) are not followed
    driver.StepFrames(3, 0.25);
    ExpectAnchors({0, 0.05f}, {1, 0.95f});
}

TEST_F(SafeAreaTest, RoutineGivesUpAfterOneSecondAndRefreshesOnce) {
    Display::SetSafeArea({0, 0, 1000, 2000});
    MakePanel();
    driver.StepFrames(3, 0.3); // 0.9 s: still waiting
    EXPECT_EQ(driver.Routines().Count(), 1u);
    Display::SetSafeArea({0, 0, 0, 0}); // nothing reported: not settled either
    driver.Step(0.3);                   // the time-out is used up: one last refresh
    EXPECT_EQ(driver.Routines().Count(), 0u);
    SCOPED_TRACE("the last refresh applies what is there");
    // The empty area gives zero anchors here, whereas on creation an empty area is skipped.
    ExpectAnchors({0, 0}, {0, 0});
}

TEST_F(SafeAreaTest, SettledAtCreationIsAppliedAtOnceAndTheRoutineEnds) {
    Display::SetSafeArea({50, 80, 900, 1840});
    MakePanel();
    // 50 / 1000 and 80 / 2000 give the lower corner, (50 + 900) / 1000 and (80 + 1840) / 2000 the
    // upper one.
    ExpectAnchors({0.05f, 0.04f}, {0.95f, 0.96f});
    EXPECT_EQ(driver.Routines().Count(), 0u) << "the first step found it settled";
}

TEST_F(SafeAreaTest, EmptyAreaAtCreationChangesNothingAndNotANumberIsNotSettled) {
    Display::SetSafeArea({0, 0, 0, 0});
    SafeArea& area = MakePanel();
    ExpectAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_EQ(area.LastSafeArea(), (Rect{}));
    EXPECT_EQ(driver.Routines().Count(), 1u);
    // Not a number must not pass for a real width, so the routine keeps waiting.
    Display::SetSafeArea({0, 0, std::numeric_limits<float>::quiet_NaN(), 100});
    driver.Step(0.1);
    EXPECT_EQ(driver.Routines().Count(), 1u);
}

TEST_F(SafeAreaTest, SimulatedDeviceInsideTheDevelopmentEnvironment) {
    Display::SetSafeArea({0, 0, 1000, 2000});
    Display::SetDevelopmentEnvironment(true);
    SafeArea::Simulator = "iPhoneX";
    MakePanel();
    // The simulated area replaces the display's own value, which would have given anchors from 0
    // to 1.
    ExpectAnchors({0, 0.04187192f}, {1, 0.04187192f + 0.9039409f});

    // The screen is now wider than high, and the same device name gives a different area.
    Display::SetScreenSize(2000, 1000);
    SafeArea& turned = MakePanel();
    ExpectAnchors({0.054187194f, 0.056f}, {0.054187194f + 0.89162564f, 1.0f});

    SafeArea::Simulator = "Unknown";
    turned.Refresh();
    SCOPED_TRACE("no such device: the whole screen");
    // The display still reports 1000 by 2000, which on this turned screen would give 0.5 and 2.
    // Anchors of 1 show that the whole screen was used instead.
    ExpectAnchors({0, 0}, {1, 1});

    Display::SetDevelopmentEnvironment(false);
    SafeArea::Simulator = "iPhoneX";
    Display::SetSafeArea({0, 0, 2000, 900});
    turned.Refresh();
    SCOPED_TRACE("outside development the platform's value counts");
    ExpectAnchors({0, 0}, {1, 0.9f});
}

TEST_F(SafeAreaTest, PrintSafeAreaWritesSizeAreaAndCutouts) {
    std::vector<std::string> lines;
    // The line arrives as a view, so it is copied into a string to outlast the call.
    DevConsoleLog::SetWriter([&](std::string_view line) { lines.emplace_back(line); });
    Display::SetSafeArea({0, 96, 1000, 1800});
    Display::SetCutouts({{400, 1920, 200, 80}});
    SafeArea::Simulator = "iPhoneX";
    Display::SetDevelopmentEnvironment(true);
    SafeArea::PrintSafeArea();
    // A simulated device is active, yet the report shows the area the display gives.
    EXPECT_THAT(
        lines, ::testing::ElementsAre("Size: (1000, 2000)",
                                      "Safe Area: (x:0.00, y:96.00, width:1000.00, height:1800.00)",
                                      "Cutout Count: 1",
                                      "Cutout: (x:400.00, y:1920.00, width:200.00, height:80.00)"));
}

} // namespace
