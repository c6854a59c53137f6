/*
 * Checks the splash screen's view model on a small screen built by hand, a canvas group with a bar
 * below it, and advanced by a frame driver. The scene is reset before and after each test, so no
 * objects carry over. One test listens to the changes that setting the progress announces; the
 * other calls Close and follows the alpha of the group in steps of 0.1 s until the screen is
 * inactive.
 */
#include "screens/splash/SplashScreenViewModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

class SplashScreenViewModelTest : public ::testing::Test {
protected:
    SplashScreenViewModelTest() {
        Engine::SceneManager::Instance().Reset();
        screen = Engine::SceneObject::Create("Splash");
        group = &screen->AddComponent<Engine::Ui::CanvasGroup>();
        bar = Engine::SceneObject::Create("Bar", screen);
        splash = &screen->AddComponent<SplashScreenViewModel>();
        splash->canvasGroup = group;
        splash->bar = bar;
    }
    ~SplashScreenViewModelTest() override { Engine::SceneManager::Instance().Reset(); }

    Engine::FrameDriver driver;
    Engine::SceneObject* screen = nullptr;
    Engine::SceneObject* bar = nullptr;
    Engine::Ui::CanvasGroup* group = nullptr;
    SplashScreenViewModel* splash = nullptr;
};

TEST_F(SplashScreenViewModelTest, SettingTheProgressAnnouncesEachValue) {
    std::vector<std::string> announced;
    Engine::Subscription s = splash->PropertyChanged().Subscribe(
        [&](Tolv::UISystem::Binding::AViewModel&, const std::string& name) {
            announced.push_back(name);
        });
    splash->SetCurrent(4.5);
    splash->SetMax(8);
    EXPECT_EQ(announced, (std::vector<std::string>{"Current", "Max"}));
    EXPECT_DOUBLE_EQ(splash->Current(), 4.5);
    EXPECT_DOUBLE_EQ(splash->Max(), 8.0);
}

TEST_F(SplashScreenViewModelTest, CloseHidesTheBarAndFadesOutOverHalfASecondTwoFramesLater) {
    driver.Step(0.1);
    // A value other than 1, to show that Close sets the alpha back to full before the fade.
    group->alpha = 0.3f;
    splash->Close();
    EXPECT_FALSE(bar->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    driver.Step(0.1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "first frame after closing";
    driver.Step(0.1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the fade starts at 1";
    driver.Step(0.1);
    // The two steps before this one leave the alpha at 1, so the fade is now 0.1 s old: 1 -
    // 0.1/0.5 = 0.8. Three steps later it is 1 - 0.4/0.5 = 0.2.
    EXPECT_NEAR(group->alpha, 0.8f, 1e-4f);
    driver.Step(0.1);
    driver.Step(0.1);
    driver.Step(0.1);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    EXPECT_TRUE(screen->IsActiveInHierarchy());
    driver.Step(0.1);
    EXPECT_FALSE(screen->IsActiveInHierarchy()) << "gone once 0.5 s have passed";
}

} // namespace
