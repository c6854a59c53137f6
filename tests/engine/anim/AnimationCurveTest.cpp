/*
 * Checks curve evaluation against values worked out by hand. One table runs through the tangent
 * modes, the wrap modes on both sides and curves with one key or none. The other tests build a
 * curve from JSON or by adding a key, then evaluate it, since key order, tangents and wrap mode
 * all show in the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::TangentMode;
using Engine::WrapMode;

AnimationCurve Wrapped(WrapMode pre, WrapMode post) {
    // 0 at t = 1, 2 at t = 3: a straight line over two seconds.
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

TEST(AnimationCurveTest, ValuesOfTheTable) {
    struct Case {
        std::string name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // The slope at an inner key comes from its two neighbours: (0 - 0) / 2 = 0 at this peak, and
    // (4 - 0) / 2 = 2 at the middle key of the rising curve. The end keys are flat.
    const AnimationCurve smooth({{0, 0}, {1, 1}, {2, 0}});
    const AnimationCurve rising({{0, 0}, {1, 1}, {2, 4}});
    // The smooth value at 1.5 is half of 1 plus half of 4 plus an eighth of the slope 2, which is
    // 2.75. Ease in-out at 0.25 is 3t² - 2t³ = 0.1875 - 0.03125.
    const std::vector<Case> cases = {
        {"linear inside", AnimationCurve::Linear(0, 0, 0.5f, 1), 0.2f, 0.4f},
        {"linear at its last key", AnimationCurve::Linear(0, 0, 0.5f, 1), 0.5f, 1.0f},
        {"constant keys hold the left value",
         AnimationCurve({{0, 1, 0, 0, TangentMode::Constant}, {1, 5, 0, 0, TangentMode::Constant}}),
         0.99f, 1.0f},
        {"constant reaches the right value on its key",
         AnimationCurve({{0, 1, 0, 0, TangentMode::Constant}, {1, 5, 0, 0, TangentMode::Constant}}),
         1.0f, 5.0f},
        {"smooth peak is flat, so it stays below its key", smooth, 0.5f, 0.5f},
        {"smooth peak key", smooth, 1.0f, 1.0f},
        {"smooth interior slope follows the neighbours", rising, 1.5f, 2.75f},
        {"free tangents as written",
         AnimationCurve({{0, 0, 0, 2, TangentMode::Free}, {1, 1, 2, 0, TangentMode::Free}}), 0.5f,
         0.5f},
        {"ease in-out is an S", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"clamp before", Wrapped(WrapMode::Clamp, WrapMode::Clamp), 0.0f, 0.0f},
        {"clamp after", Wrapped(WrapMode::Clamp, WrapMode::Clamp), 9.0f, 2.0f},
        {"loop after", Wrapped(WrapMode::Clamp, WrapMode::Loop), 3.5f, 0.5f},
        {"loop after several passes", Wrapped(WrapMode::Clamp, WrapMode::Loop), 8.5f, 1.5f},
        {"loop before", Wrapped(WrapMode::Loop, WrapMode::Clamp), 0.5f, 1.5f},
        {"ping-pong runs back", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 3.5f, 1.5f},
        {"ping-pong runs forward again", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 5.5f, 0.5f},
        {"ping-pong before", Wrapped(WrapMode::PingPong, WrapMode::Clamp), 0.5f, 0.5f},
        {"one key is a constant", AnimationCurve({{2, 7}}), -4.0f, 7.0f},
        {"no keys is 0", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurveTest, ReadFromJsonSortsKeysAndSetsTangents) {
    AnimationCurve curve;
    // The later key is written first, so reading has to sort them before the first and last times
    // are right.
    Engine::FromJson(Engine::Json::parse(R"({
        "keys": [{"time": 0.5, "value": 1, "tangentMode": "Linear"},
                 {"time": 0, "value": 0, "tangentMode": "Linear"}],
        "postWrapMode": "PingPong"})"),
                     curve);
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.FirstKeyTime(), 0.0f);
    EXPECT_EQ(curve.LastKeyTime(), 0.5f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.5f, 1e-6f);
    // 0.75 is 0.25 past the end, so the curve runs back to 0.25; clamping would give 1.
    EXPECT_NEAR(curve.Evaluate(0.75f), 0.5f, 1e-6f);

    // Written and read back, it evaluates the same.
    AnimationCurve copy;
    Engine::FromJson(Engine::ToJson(curve), copy);
    // At 0.6 ping-pong gives 0.8, a loop 0.2 and a clamp 1, so a wrap mode lost in writing would
    // show.
    EXPECT_NEAR(copy.Evaluate(0.6f), curve.Evaluate(0.6f), 1e-6f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.AddKey({0.5f, 3, 0, 0, TangentMode::Linear});
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    // Half way from 0 to the new key's 3. The old straight line would give 0.25.
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.5f, 1e-5f);
}

} // namespace
