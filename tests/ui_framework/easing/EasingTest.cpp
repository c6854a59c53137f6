/*
 * Checks the easing curves against known values, their exact ends, their overshoot and the
 * agreement between the ways of calling them. Ease() with a type number is the reference: the
 * functions named after a curve and those returned by Function() are compared with it bit for bit.
 * A quadratic Bezier helper is tested at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui_framework/easing/Easing.h"

using namespace DataModel;

namespace {

using Tolv::UISystem::Easing;
using Type = Easing::EaseType;

struct ValueCase {
    std::string name;
    // An int rather than the enum, so that the table can also hold numbers outside the valid
    // range.
    int type;
    float from;
    float to;
    float t;
    float expected;
    float tolerance; // 0: exact
};

TEST(EasingTest, ValuesOfTheTable) {
    // Quad values follow from t squared: In gives 10 * 0.25 = 2.5, and InOut at a quarter gives 10
    // * 2 * 0.0625 = 1.25. ExpoIn at 0.001 is about 2^-9.99, not 0. An invalid type gives 0 rather
    // than an end of the range, which is why those rows run from 3 to 7. BounceOut first touches 1
    // at t = 1 / 2.75.
    const std::vector<ValueCase> cases = {
        {"QuadIn half way", 1, 0, 10, 0.5f, 2.5f, 0},
        {"QuadOut half way", 2, 0, 10, 0.5f, 7.5f, 0},
        {"QuadInOut first quarter", 3, 0, 10, 0.25f, 1.25f, 0},
        {"QuadInOut middle is the second half's start", 3, 0, 10, 0.5f, 5.0f, 0},
        {"type above the last", 41, 3, 7, 0.5f, 0.0f, 0},
        {"negative type", -1, 3, 7, 0.5f, 0.0f, 0},
        {"ExpoIn has no special case near 0", 21, 0, 1, 0.001f, 0.00098f, 0.00001f},
        {"Lerp clamps above 1", 0, 2, 6, 2.0f, 6.0f, 0},
        {"Lerp clamps below 0", 0, 2, 6, -3.0f, 2.0f, 0},
        {"Lerp is linear inside", 0, 2, 6, 0.25f, 3.0f, 0},
        {"CubicIn", 5, 0, 1, 0.5f, 0.125f, 1e-6f},
        {"SineOut", 18, 0, 1, 0.5f, std::sin(0.5f * 1.5707964f), 1e-6f},
        {"BounceOut at its first impact", 38, 0, 1, 0.36363637f, 1.0f, 1e-5f},
        {"ElasticOut overshoots", 30, 0, 1, 0.1f, 1.25f, 0.01f},
    };
    for (const ValueCase& c : cases) {
        const float value = Easing::Ease(static_cast<Type>(c.type), c.from, c.to, c.t);
        if (c.tolerance == 0) {
            EXPECT_EQ(value, c.expected) << c.name;
        } else {
            EXPECT_NEAR(value, c.expected, c.tolerance) << c.name;
        }
    }
    EXPECT_EQ(Easing::Lerp(2, 6, 2.0f), 6.0f);
}

TEST(EasingTest, EveryTypeEndsExactlyOnItsEnds) {
    for (int type = 0; type < EASE_TYPE_COUNT; ++type) {
        // Curves such as Expo and Elastic only come close to their ends by formula, so exact
        // equality needs t at or beyond 0 and 1 to be handled apart from the curve.
        const Type t = static_cast<Type>(type);
        for (float before : {0.0f, -0.001f, -5.0f}) {
            EXPECT_EQ(Easing::Ease(t, 3, 7, before), 3.0f) << "type " << type << " at " << before;
        }
        for (float after : {1.0f, 1.001f, 5.0f}) {
            EXPECT_EQ(Easing::Ease(t, 3, 7, after), 7.0f) << "type " << type << " at " << after;
        }
    }
}

TEST(EasingTest, BackOvershootsBothWays) {
    float highest = 0;
    float lowest = 0;
    // The loop leaves out t = 0 and t = 1, where the curves sit on their ends. The overshoot has
    // to come from inside the range.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highest = std::max(highest, Easing::Ease(Type::BackOut, 0, 1, t));
        lowest = std::min(lowest, Easing::Ease(Type::BackIn, 0, 1, t));
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(lowest, 0.0f);
}

TEST(EasingTest, NamedFunctionsAndPlainFunctionsMatchEase) {
    using Named = float (*)(float, float, float);
    // The order must follow the type numbers, because entry i is compared with type i + 1. Type 0
    // is Lerp and has no entry, so ten families of four shapes make 40 entries for 41 types.
    const std::vector<Named> named = {
        &Easing::QuadIn,    &Easing::QuadOut,    &Easing::QuadInOut,    &Easing::QuadOutIn,
        &Easing::CubicIn,   &Easing::CubicOut,   &Easing::CubicInOut,   &Easing::CubicOutIn,
        &Easing::QuartIn,   &Easing::QuartOut,   &Easing::QuartInOut,   &Easing::QuartOutIn,
        &Easing::QuintIn,   &Easing::QuintOut,   &Easing::QuintInOut,   &Easing::QuintOutIn,
        &Easing::SineIn,    &Easing::SineOut,    &Easing::SineInOut,    &Easing::SineOutIn,
        &Easing::ExpoIn,    &Easing::ExpoOut,    &Easing::ExpoInOut,    &Easing::ExpoOutIn,
        &Easing::CircIn,    &Easing::CircOut,    &Easing::CircInOut,    &Easing::CircOutIn,
        &Easing::ElasticIn, &Easing::ElasticOut, &Easing::ElasticInOut, &Easing::ElasticOutIn,
        &Easing::BackIn,    &Easing::BackOut,    &Easing::BackInOut,    &Easing::BackOutIn,
        &Easing::BounceIn,  &Easing::BounceOut,  &Easing::BounceInOut,  &Easing::BounceOutIn,
    };
    ASSERT_EQ(named.size(), static_cast<std::size_t>(EASE_TYPE_COUNT - 1));
    for (std::size_t i = 0; i < named.size(); ++i) {
        const Type type = static_cast<Type>(i + 1);
        const auto plain = Easing::Function(type);
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            // The comparison is exact, so a named function has to do the same arithmetic as
            // Ease(), over a range that crosses 0. The plain function takes just t and runs from 0
            // to 1.
            EXPECT_EQ(named[i](-2, 4, t), Easing::Ease(type, -2, 4, t)) << "type " << i + 1;
            EXPECT_EQ(plain(t), Easing::Ease(type, 0, 1, t)) << "type " << i + 1;
        }
    }
    // The four shapes of one family differ, so no two numbers share one shape by mistake.
    EXPECT_NE(Easing::QuadIn(0, 1, 0.3f), Easing::QuadOut(0, 1, 0.3f));
    // At 0.3 the two give 0.18 and 0.42. At 0.5 both would pass through the middle and the check
    // would prove nothing.
    EXPECT_NE(Easing::QuadInOut(0, 1, 0.3f), Easing::QuadOutIn(0, 1, 0.3f));
}

TEST(EasingTest, BezierRunsFromStartThroughControlToEnd) {
    const Engine::Vector2 end{2, 0};
    const Engine::Vector2 control{1, 1};
    const Engine::Vector2 start{0, 0};
    // The arguments run from end to start. Half way, the weights are 1/4, 1/2 and 1/4, so x = 0.5
    // * 1 + 0.25 * 2 = 1 and y = 0.5 * 1 = 0.5. Times outside 0 to 1 are clamped to the ends.
    EXPECT_EQ(Easing::Bezier(0.5f, end, control, start), (Engine::Vector2{1, 0.5f}));
    EXPECT_EQ(Easing::Bezier(-1.0f, end, control, start), start);
    EXPECT_EQ(Easing::Bezier(3.0f, end, control, start), end);
}

} // namespace
