/*
 * Runs tweens on a hand-stepped clock and checks values, callbacks and handles frame by frame. A
 * tween reads its start value through a getter and writes each step through a setter, while the
 * shared manager moves them on when the driver steps a frame. Handles stay usable after their
 * tween has ended and then report it as inactive. The setters and callbacks hold references to
 * locals of the tests, so no tween may be stepped once its test is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "ui_framework/easing/Easing.h"

namespace {

using Engine::TweenEase;
using Engine::Tweens;

// A component with one value that counts every write.
class Gauge : public Engine::Component {
public:
    float Value() const { return value; }
    void SetValue(float v) {
        value = v;
        ++writes;
    }
    float value = 0;
    int writes = 0;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both singletons outlive a test, so leftovers are cleared before and after each one.
        Engine::SceneManager::Instance().Reset();
        Engine::TweenManager::Instance().KillAll();
        driver.GetClock().SetFixedDeltaTime(1e6);
    }
    void TearDown() override {
        Engine::TweenManager::Instance().KillAll();
        Engine::SceneManager::Instance().Reset();
    }
    // Frames of 1/8 s, exact in binary, so the times below fall on frames exactly.
    void Frame() { driver.Step(0.125); }

    Engine::FrameDriver driver;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, DelayedQuadOutReadFrameByFrame) {
    float value = 0;
    auto tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
                     .SetDelay(0.25f)
                     .SetEase(Tolv::UISystem::Easing::Function(DataModel::EaseType::QuadOut))
                     .OnStart([&] { calls.push_back("start"); })
                     .OnComplete([&] { calls.push_back("complete"); });
    struct Expected {
        float value;
        std::size_t calls;
    };
    // Frame k is at k/8 s; the ease runs from 0.25 s to 0.75 s.
    const std::vector<Expected> frames = {
        {0.0f, 0}, {0.0f, 1}, {4.375f, 1}, {7.5f, 1}, {9.375f, 1}, {10.0f, 2}, {10.0f, 2},
    };
    // QuadOut gives 1 - (1 - t)^2. Frame 3 is at 0.375 s, so t = (0.375 - 0.25) / 0.5 = 0.25 and
    // the value is 10 * 0.4375 = 4.375. Frame 2 falls on the end of the delay: the start is called
    // while the value is still 0.
    for (std::size_t k = 0; k < frames.size(); ++k) {
        Frame();
        EXPECT_FLOAT_EQ(value, frames[k].value) << "frame " << k + 1;
        EXPECT_EQ(calls.size(), frames[k].calls) << "frame " << k + 1;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    struct Case {
        std::string name;
        int framesBefore; // 1 frame: still in its delay; 3 frames: running
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    // Three frames are 0.375 s, which is 0.125 s past the delay, so a linear second towards 10
    // stands at 1.25. Completing a tween still in its delay calls its start first, so that no
    // completion comes without a start.
    const std::vector<Case> cases = {
        {"running, not completed", 3, false, 1.25f, {"start"}},
        {"running, completed", 3, true, 10.0f, {"start", "complete"}},
        {"in its delay, completed", 1, true, 10.0f, {"start", "complete"}},
        {"in its delay, not completed", 1, false, 0.0f, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        float value = 0;
        auto tween =
            Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                .SetDelay(0.25f)
                .SetEase(TweenEase::Linear())
                .OnStart([&] { calls.push_back("start"); })
                .OnComplete([&] { calls.push_back("complete"); });
        for (int i = 0; i < c.framesBefore; ++i) {
            Frame();
        }
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        // Ten frames are 1.25 s, the full delay and duration, so a tween that was still alive
        // would reach 10 and complete.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST_F(TweenTest, SequenceWithInsertAndIntervalEndsOnTheRightFrame) {
    float a = 0;
    float b = 0;
    int frame = 0;
    int completedAt = -1;
    int bStartedAt = -1;
    auto first = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f);
    auto second = Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f)
                      .SetEase(TweenEase::Linear())
                      .OnStart([&] { bStartedAt = frame; });
    // Append puts the first tween at 0 to 0.25 s, Insert the second at 0.5 to 0.75 s, and the
    // interval goes after the latest end, giving 0.75 + 0.5 = 1.25 s. At 8 frames a second that is
    // frame 10.
    auto sequence = Tweens::NewSequence()
                        .Append(first)
                        .Insert(0.5f, second)
                        .AppendInterval(0.5f)
                        .OnComplete([&] { completedAt = frame; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    // The callbacks read this same variable, which is how they learn the frame number.
    for (frame = 1; frame <= 14; ++frame) {
        Frame();
        if (frame == 5) {
            EXPECT_FLOAT_EQ(b, 0.5f) << "the inserted tween runs on the sequence's time";
        }
    }
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(bStartedAt, 4);
    EXPECT_EQ(completedAt, 10) << "0.25 + 0.5 s of tweens and 0.5 s of interval";
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KillingASequenceWithCompletionCompletesItsMembersInTimeOrder) {
    float a = 0;
    float b = 0;
    // The later member is made and inserted first, so creation order cannot produce the expected
    // result.
    auto late =
        Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.25f).OnComplete([&] {
            calls.push_back("late");
        });
    auto early =
        Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f).OnComplete([&] {
            calls.push_back("early");
        });
    auto sequence = Tweens::NewSequence().Insert(1.0f, late).Insert(0.0f, early).OnComplete([&] {
        calls.push_back("sequence");
    });
    // One frame leaves the early tween halfway through its time and the late one, due at 1 s, not
    // yet begun; both must still reach their end values.
    Frame();
    sequence.Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late", "sequence"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);

    // Killed without completing, a sequence's members stop too.
    calls.clear();
    auto member = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 5.0f, 1.0f);
    auto other = Tweens::NewSequence().Append(member).OnComplete([&] { calls.push_back("x"); });
    Frame();
    other.Kill();
    EXPECT_FALSE(member.IsActive());
    const float where = a;
    Frame();
    EXPECT_FLOAT_EQ(a, where);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Target");
    Gauge& gauge = object->AddComponent<Gauge>();
    auto move =
        Tweens::LocalMove(*object, {4, 0, 0}, 1.0f).OnComplete([&] { calls.push_back("move"); });
    auto value =
        Tweens::Bind<float>(gauge, &Gauge::Value, &Gauge::SetValue, 1.0f, 1.0f).OnComplete([&] {
            calls.push_back("gauge");
        });
    Frame();
    Frame();
    // One write for each frame; this must be read now, because the reference dangles once the
    // object is freed.
    EXPECT_EQ(gauge.writes, 2);
    EXPECT_GT(object->GetTransform().LocalPosition().x, 0.0f);

    // Destroyed by the frame's end, freed at the end of the frame; the tweens must not run on it.
    Engine::SceneObject::Destroy(object);
    // Twelve frames in all are 1.5 s, longer than both tweens, so a completion would have been
    // recorded by the end.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_TRUE(calls.empty());
    // Completing a tween of a destroyed object does nothing either.
    move.Kill(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, PropertyTweensReachTheirValuesAndKillByObject) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Card");
    object->AddRectTransform();
    Tweens::Scale(*object, 2.0f, 0.25f);
    Tweens::AnchorPos(*object, {10, 20}, 0.25f);
    Tweens::LocalRotate(*object, {0, 0, 90}, 0.25f);
    Tweens::LocalMoveY(*object, 3.0f, 0.25f);
    // Two frames make 0.25 s, the exact length of all four tweens.
    for (int i = 0; i < 2; ++i) {
        Frame();
    }
    EXPECT_EQ(object->GetTransform().LocalScale(), (Engine::Vector3{2, 2, 2}));
    EXPECT_EQ(object->GetRectTransform()->anchoredPosition, (Engine::Vector2{10, 20}));
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 3.0f);

    Tweens::LocalMoveX(*object, 8.0f, 1.0f);
    Tweens::Scale(*object, 1.0f, 1.0f);
    // Finished tweens no longer count: the four above are over and only the two new ones are
    // found.
    EXPECT_EQ(Tweens::Kill(object, true), 2u);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 8.0f);
    EXPECT_EQ(Engine::TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    float scaled = 0;
    float unscaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.25f);
    Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.25f)
        .SetUnscaled();
    driver.GetClock().SetTimeScale(0);
    // The driver still steps 0.125 s of unscaled time, so two frames finish the unscaled tween.
    Frame();
    Frame();
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, IntegerValuesRoundAndDelayedCallsCall) {
    int shown = 0;
    Tweens::To<int>([&] { return shown; }, [&](int v) { shown = v; }, 100, 2.0f)
        .SetEase(TweenEase::Linear());
    bool called = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; });
    // Three frames are 0.375 s: 100 * 0.375 / 2 = 18.75, which rounds to 19 where cutting off
    // would give 18. The fourth frame brings the call at 0.5 s.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(shown, 19) << "0.375 s of 2 s is 18.75";
    EXPECT_FALSE(called);
    Frame();
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, CallbackThatStartsATweenDuringTheFrame) {
    float value = 0;
    Tweens::DelayedCall(0.125f, [&] {
        // The setter refers to the test's own local, which is still there after the callback has
        // returned.
        Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 0.25f)
            .SetEase(TweenEase::Linear());
    });
    Frame();
    EXPECT_EQ(value, 0.0f) << "a tween made during the pass takes its first step in the next frame";
    Frame();
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST(TweenEaseTest, EasesOfTheTweenLibrary) {
    const auto outBack = TweenEase::OutBack(5);
    const auto inBack = TweenEase::InBack(5);
    const auto elastic = TweenEase::OutElastic(2, 0.6f);
    float highest = 0;
    float lowest = 0;
    float elasticHighest = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highest = std::max(highest, outBack(t));
        lowest = std::min(lowest, inBack(t));
        elasticHighest = std::max(elasticHighest, elastic(t));
    }
    // The back eases overshoot on purpose: out goes past 1 and in dips below 0, so results outside
    // that range are expected between the ends.
    EXPECT_GT(highest, 1.2f);
    EXPECT_LT(lowest, -0.2f);
    EXPECT_GT(elasticHighest, 1.0f);
    for (const auto& ease : {TweenEase::Linear(), TweenEase::Default(), outBack, inBack, elastic,
                             TweenEase::OutElastic(1, 0.6f),
                             TweenEase::FromCurve(Engine::AnimationCurve::EaseInOut(0, 0, 1, 1))}) {
        // Whatever happens in between, a start other than 0 or an end other than 1 would make the
        // value jump.
        EXPECT_NEAR(ease(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ease(1.0f), 1.0f, 1e-6f);
    }
    EXPECT_FLOAT_EQ(TweenEase::Default()(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(TweenEase::Linear()(0.3f), 0.3f);
}

} // namespace
