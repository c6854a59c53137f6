/*
 * Plays clips on a small object tree and checks what each frame leaves behind. The tree is built
 * from JSON, the frame driver moves time on, and the player writes curve values to transforms and
 * calls events by name on a receiver component. That receiver keeps the calls in order, so the
 * tests can tell when and how often an event fired. Types and methods have to be registered before
 * a tree that names them is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"

namespace {

using Engine::AnimationPlayer;

// Receives the clips' events.
class EventReceiver : public Engine::Component {
public:
    void Hit() { calls.push_back("Hit"); }
    void Say(const std::string& text) { calls.push_back(text); }
    // Stops the player from inside one of its own events, while the player is still working
    // through the frame.
    void StopIt() { GetComponent<AnimationPlayer>()->Stop(); }
    // Holds the calls in the order they came; a test clears it before a second phase.
    std::vector<std::string> calls;
};

class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        // Far longer than the frames stepped here, the longest of which is 0.8, to keep fixed
        // steps out of the timing.
        driver.GetClock().SetFixedDeltaTime(1e6);
        // The JSON tree names the component type and the clips name the methods as text, so both
        // have to be known before Build runs.
        Engine::ComponentRegistry::Instance().Register<EventReceiver>("EventReceiver");
        auto& methods = Engine::ComponentMethods::Instance();
        methods.Register<EventReceiver>("Hit", &EventReceiver::Hit);
        methods.Register<EventReceiver>("Say", &EventReceiver::Say);
        methods.Register<EventReceiver>("StopIt", &EventReceiver::StopIt);
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    // An object with an animation player whose "Move" clip takes x from 0 to 1 in 0.5 s and whose
    // "Pop" clip scales the child "Body" and calls Hit at 0.25 s.
    Engine::SceneObject* Build(bool withReceiver = true) {
        // "Move" gives no length, so its last key at 0.5 sets it. An empty path means the player's
        // own object and "Body" its child. "Spin" has no curves: it loops every 0.4 s and calls
        // Say with "tick" 0.1 s into each pass.
        Engine::Json tree = Engine::Json::parse(R"({
            "name": "Unit",
            "components": [{"type": "AnimationPlayer", "fields": {"clips": [
                {"name": "Move", "curves": [{"path": "", "property": "localPosition.x",
                    "curve": {"keys": [{"time": 0, "value": 0, "tangentMode": "Linear"},
                                       {"time": 0.5, "value": 1, "tangentMode": "Linear"}]}}]},
                {"name": "Pop", "length": 0.5,
                 "curves": [{"path": "Body", "property": "localScale.y",
                    "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}}],
                 "events": [{"time": 0.25, "functionName": "Hit"}]},
                {"name": "Spin", "loop": true, "length": 0.4,
                 "events": [{"time": 0.1, "functionName": "Say", "stringParameter": "tick"}]}
            ]}}],
            "children": [{"name": "Body"}]
        })");
        if (withReceiver) {
            // Left out for the test that needs an event with nobody to receive it.
            tree["components"].push_back({{"type", "EventReceiver"}});
        }
        return Engine::SceneTemplates::InstantiateTree(tree);
    }

    void Frame(double seconds = 0.1) { driver.Step(seconds); }

    Engine::FrameDriver driver;
};

TEST_F(AnimationPlayerTest, ClipMovesXFromZeroToOneInHalfASecondFrameByFrame) {
    Engine::SceneObject* unit = Build();
    auto* player = unit->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->ClipLength("Move"), 0.5f);
    EXPECT_FALSE(player->IsPlaying());

    ASSERT_TRUE(player->Play("Move"));
    EXPECT_TRUE(player->IsPlaying("Move"));
    // Each frame of 0.1 s covers a fifth of the clip. After the fifth frame x stays at 1, so the
    // end of the clip neither resets nor overshoots it.
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f};
    EXPECT_FLOAT_EQ(unit->GetTransform().LocalPosition().x, 0.0f);
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Frame();
        EXPECT_NEAR(unit->GetTransform().LocalPosition().x, expected[frame], 1e-5f)
            << "frame " << frame + 1;
        // The index starts at 0, so the clip plays after frames 1 to 4 and has stopped once the
        // fifth reaches its end.
        EXPECT_EQ(player->IsPlaying(), frame < 4) << "frame " << frame + 1;
    }
}

TEST_F(AnimationPlayerTest, EventFiresOnceAtItsTimeAndNotWhenStoppedBefore) {
    Engine::SceneObject* unit = Build();
    auto* player = unit->GetComponent<AnimationPlayer>();
    auto* receiver = unit->GetComponent<EventReceiver>();

    player->Play("Pop");
    Frame();
    Frame();
    EXPECT_TRUE(receiver->calls.empty()) << "0.2 s is before the event";
    Frame();
    EXPECT_EQ(receiver->calls.size(), 1u) << "0.3 s has passed 0.25 s";
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(receiver->calls.size(), 1u) << "called once";
    // The child keeps the value of the last key after the clip has ended.
    EXPECT_FLOAT_EQ(unit->Find("Body")->GetTransform().LocalScale().y, 2.0f);

    receiver->calls.clear();
    // The clip starts from its beginning again. It is stopped at 0.2 s, and the frames after that
    // would carry it past 0.25 s if it still ran.
    player->Play("Pop");
    Frame();
    Frame();
    player->Stop();
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(receiver->calls.empty()) << "stopped before its time";
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationPlayerTest, LoopingClipCallsItsEventEveryPassWithItsParameter) {
    Engine::SceneObject* unit = Build();
    auto* player = unit->GetComponent<AnimationPlayer>();
    auto* receiver = unit->GetComponent<EventReceiver>();
    player->Play("Spin");
    // 1.0 s of 0.125 s frames: passes of 0.4 s call at 0.1, 0.5 and 0.9.
    for (int i = 0; i < 8; ++i) {
        Frame(0.125);
    }
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"tick", "tick", "tick"}));
    EXPECT_TRUE(player->IsPlaying());
    // One long frame runs through several passes and calls once per pass.
    receiver->calls.clear();
    // Runs from 1.0 to 1.8 and so passes the events at 1.3 and 1.7. Checking just once per frame
    // would give one call.
    Frame(0.8);
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(AnimationPlayerTest, QueuedClipStartsWhenTheCurrentOneEnds) {
    Engine::SceneObject* unit = Build();
    auto* player = unit->GetComponent<AnimationPlayer>();
    player->Play("Pop");
    player->PlayQueued("Move");
    EXPECT_TRUE(player->IsPlaying("Pop"));
    // "Pop" is 0.5 s long, so the fifth frame ends it and the queued clip takes over within that
    // frame.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(player->IsPlaying("Move"));
    Frame();
    // One frame into "Move", x is 0.2, so the queued clip began at its own start.
    EXPECT_NEAR(unit->GetTransform().LocalPosition().x, 0.2f, 1e-5f);

    // A queued clip behind a looping one starts when that pass ends.
    player->Play("Spin");
    player->PlayQueued("Pop");
    // Three frames make 0.375 s, just short of the 0.4 s pass; the fourth reaches 0.5 s and lets
    // the queued clip in. Waiting for the loop to finish by itself would never start it.
    for (int i = 0; i < 3; ++i) {
        Frame(0.125);
    }
    EXPECT_TRUE(player->IsPlaying("Spin"));
    Frame(0.125);
    EXPECT_TRUE(player->IsPlaying("Pop"));
}

TEST_F(AnimationPlayerTest, ScaledTimeStandsStillAtTimeScaleZeroUnscaledDoesNot) {
    Engine::SceneObject* unit = Build();
    auto* player = unit->GetComponent<AnimationPlayer>();
    driver.GetClock().SetTimeScale(0);
    player->Play("Move");
    Frame();
    EXPECT_FLOAT_EQ(unit->GetTransform().LocalPosition().x, 0.0f);
    player->updateMode = Engine::TimeMode::Unscaled;
    // x comes to 0.2 and not 0.4: the frame spent at time scale zero is not made up for after the
    // switch.
    Frame();
    EXPECT_NEAR(unit->GetTransform().LocalPosition().x, 0.2f, 1e-5f);
}

TEST_F(AnimationPlayerTest, EventThatStopsTheClipEndsTheFrameThere) {
    Engine::SceneObject* unit = Build();
    auto* player = unit->GetComponent<AnimationPlayer>();
    Engine::AnimationClip clip;
    clip.name = "Halt";
    clip.length = 1;
    // Both events fall within the single 0.5 s frame below, in time order. The first stops the
    // clip, so the second must not be called although its time has passed too.
    clip.events = {{0.1f, "StopIt", "", 0, 0}, {0.15f, "Say", "after", 0, 0}};
    player->AddClip(clip);
    player->Play("Halt");
    Frame(0.5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(unit->GetComponent<EventReceiver>()->calls.empty());
}

TEST_F(AnimationPlayerTest, MistakesAreLoggedAndChangeNothing) {
    Engine::SceneObject* unit = Build(false);
    auto* player = unit->GetComponent<AnimationPlayer>();
    Engine::LogCapture log;
    // A clip name that is not known makes Play return false and leaves the player idle.
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->ClipLength("Missing"), 0.0f);
    EXPECT_TRUE(log.Contains("no clip \"Missing\""));

    player->Play("Pop");
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // One line for the clip that could not be played and one for the event with no receiver.
    // Asking for the length of a missing clip gives 0 and logs nothing.
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("\"Hit\" of clip \"Pop\" has no receiver"));

    Engine::AnimationClip wrong;
    wrong.name = "Wrong";
    // One curve names a child that does not exist, the other a property that does not. Both are
    // reported, so the first mistake does not hide the second.
    wrong.curves = {{"Nowhere", "localScale.x", {}}, {"", "bogus.x", {}}};
    player->AddClip(wrong);
    player->Play("Wrong");
    // No frame has been stepped since the clip was added, so the mistakes come out by the time
    // Play returns.
    EXPECT_TRUE(log.Contains("no object \"Nowhere\""));
    EXPECT_TRUE(log.Contains("unknown property \"bogus.x\""));
}

TEST_F(AnimationPlayerTest, PlaysItsDefaultClipWhenItBecomesLive) {
    // "Idle" is listed second, so starting the first clip in the list would fail the test.
    Engine::Json tree = Engine::Json::parse(R"({"name": "Auto", "active": false,
        "components": [{"type": "AnimationPlayer", "fields": {"defaultClip": "Idle",
            "playAutomatically": true, "clips": [{"name": "Other", "length": 1},
                                                 {"name": "Idle", "length": 1, "loop": true}]}}]})");
    Engine::SceneObject* object = Engine::SceneTemplates::InstantiateTree(tree);
    auto* player = object->GetComponent<AnimationPlayer>();
    // An inactive object does not start its clip when it is built; playing automatically waits for
    // the object to become active.
    EXPECT_FALSE(player->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    EXPECT_EQ(player->Clip()->name, "Idle");
}

} // namespace
