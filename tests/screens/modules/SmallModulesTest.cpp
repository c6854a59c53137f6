/*
 * Tests two small UI modules: one that counts block and unblock requests and shows a cover object
 * while the blocks are ahead, and a transition screen that runs a callback once its clip has
 * played. The first is driven by a table, each row being replayed on a fresh module. The second
 * moves time by hand in steps of 0.1 s, so the order of calls and waits in a test is its timeline.
 * Both fixtures reset the shared scene manager in their destructors, which ends the life of the
 * raw object pointers they used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "screens/modules/GameStateTransitionUI.h"
#include "screens/modules/InputBlockerUIModule.h"

namespace {

// A row's requests are replayed in order, true for a block and false for an unblock. The expected
// state is checked after the last one, not in between.
struct BlockCase {
    const char* name;
    std::vector<bool> requests;
    bool blocked;
};

class InputBlockerTest : public testing::TestWithParam<BlockCase> {
protected:
    ~InputBlockerTest() override { Engine::SceneManager::Instance().Reset(); }
};

TEST_P(InputBlockerTest, TouchesStayBlockedWhileMoreBlocksThanUnblocksWereAskedFor) {
    Engine::SceneObject* ui = Engine::SceneObject::Create("InputBlock");
    Engine::SceneObject* cover = Engine::SceneObject::Create("Blocker", ui);
    // Starts hidden, so a cover found active at the end was turned on by the module.
    cover->SetActive(false);
    auto& module = ui->AddComponent<InputBlockerUIModule>();
    module.inputBlocker = cover;
    for (const bool block : GetParam().requests) {
        module.SetInputBlocked(block);
    }
    EXPECT_EQ(module.IsBlocked(), GetParam().blocked);
    EXPECT_EQ(cover->IsActiveSelf(), GetParam().blocked);
}

// The count may go below zero: two unblocks give -2, two blocks bring it back to 0, which is still
// open, and a third gives 1, which blocks. Held at zero, the third row would end at 2 and block.
INSTANTIATE_TEST_SUITE_P(
    Requests, InputBlockerTest,
    testing::Values(BlockCase{"BlockBlockUnblock", {true, true, false}, true},
                    BlockCase{"BlockBlockUnblockUnblock", {true, true, false, false}, false},
                    BlockCase{"TwoUnblocksThenTwoBlocks", {false, false, true, true}, false},
                    BlockCase{
                        "TwoUnblocksThenThreeBlocks", {false, false, true, true, true}, true}),
    [](const testing::TestParamInfo<BlockCase>& tested) { return tested.param.name; });

// The transition screen with a 0.5-second appear and disappear clip, on a frame driver.
class GameStateTransitionUITest : public testing::Test {
protected:
    GameStateTransitionUITest() {
        object = Engine::SceneObject::Create("Transition");
        object->SetActive(false);
        transition = &object->AddComponent<GameStateTransitionUI>();
        transition->appearClipName = "Appear";
        transition->disappearClipName = "Disappear";
    }
    ~GameStateTransitionUITest() override { Engine::SceneManager::Instance().Reset(); }

    void WithClips() {
        auto& player = object->AddComponent<Engine::AnimationPlayer>();
        for (const char* name : {"Appear", "Disappear"}) {
            Engine::AnimationClip clip;
            clip.name = name;
            clip.length = 0.5f;
            player.AddClip(clip);
        }
        transition->anim = &player;
    }
    // The margin of 1e-9 absorbs rounding in t: eight additions of 0.1 give slightly less than
    // 0.8, which would otherwise run a ninth step.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            driver.Step(0.1);
        }
    }

    Engine::FrameDriver driver;
    Engine::SceneObject* object = nullptr;
    GameStateTransitionUI* transition = nullptr;
};

TEST_F(GameStateTransitionUITest, EachAnimationCompletesAfterItsClipAndAnInterruptedOneNever) {
    WithClips();
    std::vector<std::string> done;
    transition->AnimateAppear([&] { done.push_back("first appear"); });
    EXPECT_TRUE(object->IsActiveSelf());
    Seconds(0.2);
    // Replaces the first wait at 0.2 s. At 0.6 s the first clip would be over, but the second has
    // had 0.4 of its 0.5 s, so neither callback has run.
    transition->AnimateAppear([&] { done.push_back("second appear"); });
    Seconds(0.4);
    EXPECT_TRUE(done.empty()) << "the second wait started again from its beginning";
    Seconds(0.2);
    EXPECT_EQ(done, std::vector<std::string>{"second appear"});

    transition->AnimateDisappear([&] { done.push_back("disappear"); });
    Seconds(0.3);
    EXPECT_TRUE(object->IsActiveSelf());
    Seconds(0.3);
    EXPECT_EQ(done.back(), "disappear");
    EXPECT_FALSE(object->IsActiveSelf());
}

TEST_F(GameStateTransitionUITest, WithoutAPlayerOrWithAnUnknownClipItCompletesAtOnceAndSaysSo) {
    Engine::LogCapture log;
    int done = 0;
    // No player is set yet, so the callback has to run inside the call: no frame is stepped in
    // this test.
    transition->AnimateAppear([&] { ++done; });
    EXPECT_EQ(done, 1);
    WithClips();
    transition->disappearClipName = "Missing";
    transition->AnimateDisappear([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(log.Messages().size(), 2u);
}

} // namespace
