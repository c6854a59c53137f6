/*
 * Checks the shared random generator and the GUIDs made beside it. The generator keeps one state
 * for all callers, so tests that draw from it seed it first, and their samples are the same on
 * every run. Comparing GetState snapshots shows how far a call moved the generator, or that it did
 * not move it at all. New GUIDs do not follow the seed, so they are checked for form and
 * distinctness, not for fixed values.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>
#include <vector>

#include "engine/random/Guid.h"
#include "engine/random/Random.h"

TEST(EngineRandom, SeedGivesRepeatableSequenceAndStateRestores) {
    Engine::Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(Engine::Random::Value());
    }

    Engine::Random::InitState(1234);
    // Taken after seeding but before any draw, so restoring it later must give first[0] again, not
    // the ninth value.
    const auto saved = Engine::Random::GetState();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Engine::Random::Value(), first[static_cast<std::size_t>(i)]);
    }

    Engine::Random::SetState(saved);
    EXPECT_EQ(Engine::Random::Value(), first[0]);

    Engine::Random::InitState(1235);
    EXPECT_NE(Engine::Random::Value(), first[0]);

    // The state is a record and survives a JSON round trip.
    const auto back = Engine::FromJson<Engine::Random::State>(Engine::ToJson(saved));
    EXPECT_EQ(back, saved);
}

TEST(EngineRandom, RangesRespectTheirEnds) {
    Engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Engine::Random::Range(-2, 3);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        seen.insert(n);
        const float f = Engine::Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        // The float overload takes its ends in either order, while the integer overload throws
        // when they are reversed, as with (5, 4) below.
        const float inverted = Engine::Random::Range(2.0f, -2.0f);
        EXPECT_GE(inverted, -2.0f);
        EXPECT_LE(inverted, 2.0f);
    }
    // The lower end is included and the upper one is not. With 2000 draws over five values, a
    // reachable value is practically certain to turn up.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // Equal ends give that end, even for integers, whose upper end is otherwise left out.
    EXPECT_EQ(Engine::Random::Range(4, 4), 4);
    EXPECT_EQ(Engine::Random::Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(
        Engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
        std::numeric_limits<int>::min());
    EXPECT_THROW(Engine::Random::Range(5, 4), std::invalid_argument);
}

TEST(EngineRandom, ValueReachesBothEnds) {
    // Over 2^23 + 1 outcomes both ends are rare; check the mapping instead of waiting for them.
    Engine::Random::InitState(99);
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Engine::Random::Value();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, 0.0f);
    // A band of 0.001 gets about 20 of the 20000 draws, so an even spread reaches both bands.
    EXPECT_LT(low, 0.001f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high, 0.999f);
}

TEST(EngineRandom, InsideUnitCircleStaysInTheDiscAndTakesTwoDraws) {
    Engine::Random::InitState(11);
    for (int i = 0; i < 1000; ++i) {
        const Engine::Vector2 point = Engine::Random::InsideUnitCircle();
        // The small allowance covers rounding when the float coordinates are squared and added.
        EXPECT_LE(point.x * point.x + point.y * point.y, 1.0f + 1e-6f);
    }
    // Exactly two draws, so a seeded caller's later draws do not depend on the point.
    Engine::Random::InitState(5);
    Engine::Random::InsideUnitCircle();
    // The point itself is dropped; only the state counts. Drawing again until a point falls inside
    // the disc would use a varying number of draws and break this equality.
    const auto afterPoint = Engine::Random::GetState();
    Engine::Random::InitState(5);
    Engine::Random::Value();
    Engine::Random::Value();
    EXPECT_EQ(Engine::Random::GetState(), afterPoint);
}

TEST(Guid, TextFormAndParsing) {
    const auto guid = Engine::Guid::NewGuid();
    const std::string text = guid.ToString();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4 hyphens make the 36 characters.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(text[i], '-');
        } else {
            EXPECT_TRUE((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))
                << text;
        }
    }
    // The first digit of the third group is the GUID version; 4 marks a random one.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(Engine::Guid::Parse(text), guid);
    EXPECT_EQ(Engine::Guid::Parse("3F2B8C1E-9A0D-4C7E-8B21-5D6F7A8B9C0D")->ToString(),
              "3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0d");
    // Three refusals: a digit short, an underscore in place of the last hyphen, and a letter
    // beyond f.
    EXPECT_FALSE(Engine::Guid::Parse("3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0"));
    EXPECT_FALSE(Engine::Guid::Parse("3f2b8c1e-9a0d-4c7e-8b21_5d6f7a8b9c0d"));
    EXPECT_FALSE(Engine::Guid::Parse("3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0g"));
    EXPECT_EQ(Engine::Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, NewGuidsDifferAndLeaveSharedRandomAlone) {
    Engine::Random::InitState(5);
    const auto before = Engine::Random::GetState();
    std::unordered_set<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        texts.insert(Engine::Guid::NewGuidText());
    }
    // The set drops duplicates, so a repeated GUID would leave fewer than 1000.
    EXPECT_EQ(texts.size(), 1000u);
    EXPECT_EQ(Engine::Random::GetState(), before);
}
