/*
 * Tests a bar that splits its range at a list of limits and fills its image by the value's
 * position between the two nearest ones. SetUp() builds a bar with an image and records each
 * announced pair of limit indices. Tests call Initialize() with the limits before they set values.
 * Unanimated sets are checked at once, while animated ones need the frame driver to be stepped.
 */
#include "ui_framework/controls/UIAnimatedProgressBar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace Tolv::UISystem;

class UIAnimatedProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::SceneObject* object = Engine::SceneObject::Create("Bar");
        object->AddRectTransform();
        image = &object->AddComponent<Engine::Ui::Image>();
        bar = &object->AddComponent<UIAnimatedProgressBar>();
        bar->targetObject.image = image;
        // The left index is -1 below the first limit, where the segment starts at 0.
        changes = bar->OnLimitsChanged.Subscribe(
            [this](int left, int right) { limits.emplace_back(left, right); });
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    Engine::FrameDriver driver;
    Engine::Ui::Image* image = nullptr;
    UIAnimatedProgressBar* bar = nullptr;
    Engine::Subscription changes;
    std::vector<std::pair<int, int>> limits;
};

TEST_F(UIAnimatedProgressBarTest, ValuesShowTheirPositionInsideTheirSegment) {
    bar->Initialize({100, 250, 450}, false);
    bar->SetValue(50, false);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{-1, 0}}));
    // 300 lies between limits 1 (250) and 2 (450), so the fill is 50 / 200 = 0.25.
    bar->SetValue(300, false);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(limits.back(), (std::pair<int, int>{1, 2}));
    bar->SetValue(320, false);
    EXPECT_EQ(limits.size(), 2u) << "no change inside one segment";

    // With the last step repeated, limits go on rising by 250 - 100 = 150: limit 3 is 250 + 2 *
    // 150 = 550 and limit 6 is 250 + 5 * 150 = 1000.
    bar->Initialize({100, 250}, true);
    EXPECT_FLOAT_EQ(bar->Limit(3), 550);
    int left = 0;
    EXPECT_FLOAT_EQ(bar->FindPosition(1000, left), 0.0f) << "1000 (limit 6) starts segment 7";
    EXPECT_EQ(left, 6);

    UIAnimatedProgressBar fresh;
    EXPECT_THROW(fresh.Limit(0), std::logic_error);
}

TEST_F(UIAnimatedProgressBarTest, AnAnimatedSetCrossesOneSegmentPerSecondAtSpeedOne) {
    bar->Initialize({100, 250, 450}, false);
    bar->SetValue(50, false);
    bar->SetValue(300, true);
    driver.StepFrames(5, 0.1); // segment 0 is 100 wide: 50 units in 0.5 s
    EXPECT_NEAR(bar->CurrentValue(), 100, 0.01f);
    driver.StepFrames(5, 0.1); // segment 1 is 150 wide
    EXPECT_NEAR(bar->CurrentValue(), 175, 0.01f);
    // From 175, the remaining 75 units of segment 1 take 0.5 s and the 50 of the 200 in segment 2
    // take 0.25 s, so 2 s is ample.
    driver.StepFrames(20, 0.1);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_EQ(bar->CurrentValue(), 300);
}

TEST_F(UIAnimatedProgressBarTest, SetsThatWouldNeverEndFinishAtOnce) {
    // A repeated last step that does not rise would make the segment search endless.
    bar->Initialize({100, 100}, true);
    bar->SetValue(500, false);
    EXPECT_EQ(bar->maxIndex, 2);
    bar->Initialize({100}, true);
    bar->SetValue(500, false);
    EXPECT_FALSE(bar->IsAnimating());

    // An animated set inside a segment of no width.
    bar->Initialize({100, 100, 200}, false);
    bar->SetValue(100, false);
    // 100 equals limits 0 and 1, so a speed or position taken from that segment's width would have
    // nothing to divide by.
    bar->SetValue(100, true);
    driver.Step(0.1);
    EXPECT_FALSE(bar->IsAnimating());
}

} // namespace
