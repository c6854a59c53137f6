/*
 * Drives scene loading and unloading one hand-stepped frame at a time, because the work continues
 * across frames on the fixture's main loop. A test starts a request, steps frames, then checks its
 * callback, the scene manager and, for a load, the entities made on the way. The waiting loops are
 * bounded, so a request that never completes ends in a failed assertion instead of a hang.
 */
#include "app/services/SceneService.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/services/ServicesFixture.h"

namespace {

class SceneServiceTest : public ServicesFixture {
protected:
    // The base fixture has already made mainLoop when this initializer dereferences it. On
    // teardown the service is destroyed first, before the base destructor resets the loop.
    SceneServiceTest() : service(*mainLoop) { service.OnInit(); }

    SceneService service;
};

TEST_F(SceneServiceTest, LoadingReportsProgressEachFrameAndCompletesOnceAfterTheBehaviours) {
    std::vector<float> progress;
    std::vector<std::string> completions;
    service.LoadScene(
        "UI",
        [&] {
            // The text freezes the number of behaviour calls at the moment of completion, so a
            // callback that came too early would show a smaller count.
            completions.push_back("loaded after " +
                                  std::to_string(CountedBehaviour::Calls().size()) + " behaviours");
        },
        [&](float p) { progress.push_back(p); });
    EXPECT_EQ(progress.size(), 1u) << "the first step runs inside the call";

    for (int frame = 0; frame < 10 && completions.empty(); ++frame) {
        Frame();
    }
    ASSERT_EQ(completions, (std::vector<std::string>{"loaded after 2 behaviours"}));
    EXPECT_GE(progress.size(), 2u);
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
    ASSERT_NE(Engine::SceneManager::Instance().FindScene("UI"), nullptr);
    EXPECT_EQ(game().GetEntities().size(), 2u) << "Canvas and Shop";
    // Finding the prefix at position 0 pins the object's name and leaves the creation index after
    // the colon open.
    EXPECT_EQ(CountedBehaviour::Calls()[0].rfind("Canvas:", 0), 0u);

    // A further frame would expose a completion that fires again.
    Frame();
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(SceneServiceTest, UnloadingRemovesTheSceneAndCompletes) {
    bool loaded = false;
    service.LoadScene(
        "UI", [&] { loaded = true; }, nullptr);
    for (int frame = 0; frame < 10 && !loaded; ++frame) {
        Frame();
    }
    ASSERT_TRUE(loaded);
    bool unloaded = false;
    service.UnloadScene(
        "UI", [&] { unloaded = true; }, nullptr);
    for (int frame = 0; frame < 10 && !unloaded; ++frame) {
        Frame();
    }
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(Engine::SceneManager::Instance().FindScene("UI"), nullptr);
}

TEST_F(SceneServiceTest, ASceneThatCannotLoadIsReportedAndNeverCompletes) {
    Engine::LogCapture log;
    bool loaded = false;
    service.LoadScene(
        "Missing", [&] { loaded = true; }, nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    EXPECT_FALSE(loaded);
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
}

} // namespace
