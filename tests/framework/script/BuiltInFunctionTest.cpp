/*
 * Runs the built-in print, random number and weighted choice functions from script text: each test
 * parses a call, executes it and checks the result or its effects. The fixture's base fills the
 * function registry before a test and empties it afterwards, because ParseFunction looks functions
 * up there by name. The random functions draw from the shared source behind Engine::Random, so
 * tests that compare its states set it first. A FunctionData with a seed makes a run repeatable,
 * while a null pointer gives an unseeded run.
 */
#include <gtest/gtest.h>

#include "ScriptTestFunctions.h"
#include "engine/core/LogCapture.h"
#include "engine/random/Random.h"

using namespace ScriptTests;

namespace {

class BuiltInFunctionTest : public ScriptRegistryTest {
protected:
    static FunctionData Seeded(int seed) {
        FunctionData data;
        data.seed = seed;
        return data;
    }
};

} // namespace

TEST_F(BuiltInFunctionTest, RandomNumberStaysInItsBounds) {
    // With equal bounds the draw has a single outcome, and 3.25 is exact in a float, so plain
    // equality is reliable.
    const auto equal = TolvScript::ParseFunction(R"(#RandomNumber("min": 3.25, "max": 3.25))");
    EXPECT_EQ(equal->Execute(nullptr).Get<float>(), 3.25f);

    const auto range = TolvScript::ParseFunction(R"(#RandomNumber("min": -1, "max": 2))");
    for (int i = 0; i < 500; ++i) {
        const float value = range->Execute(nullptr).Get<float>();
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 2.0f);
    }
    // The possible results of a range are just its two ends, minimum first, not the values between
    // them.
    const auto possible = range->GetAllPossibleResults();
    ASSERT_TRUE(possible.has_value());
    ASSERT_EQ(possible->size(), 2u);
    EXPECT_EQ((*possible)[0].Get<float>(), -1.0f);
    EXPECT_EQ((*possible)[1].Get<float>(), 2.0f);
}

TEST_F(BuiltInFunctionTest, SeededRunsRepeatAndRestoreTheRandomSource) {
    const auto number = TolvScript::ParseFunction(R"(#RandomNumber("min": 0, "max": 1000))");
    const auto weighted = TolvScript::ParseFunction(
        R"(#WeightedRandom("elements": {"a": 1, "b": 1, "c": 1, "d": 1, "e": 1, "f": 1, "g": 1, "h": 1}))");

    // A known start state gives the later comparisons something fixed: each seeded run must put
    // exactly this state back.
    Engine::Random::InitState(77);
    const auto before = Engine::Random::GetState();

    FunctionData seed5 = Seeded(5);
    const float first = number->Execute(&seed5).Get<float>();
    EXPECT_EQ(Engine::Random::GetState(), before);
    EXPECT_EQ(number->Execute(&seed5).Get<float>(), first);
    const std::string key = weighted->Execute(&seed5).ToString();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(weighted->Execute(&seed5).ToString(), key);
    }
    EXPECT_EQ(Engine::Random::GetState(), before);

    // Other seeds draw other values (eight keys: some seed among a few must differ).
    bool differs = false;
    // One other seed could pick the same key by chance, so up to six are tried and the loop stops
    // at the first difference.
    for (int seed = 6; seed < 12 && !differs; ++seed) {
        FunctionData other = Seeded(seed);
        differs = weighted->Execute(&other).ToString() != key ||
                  number->Execute(&other).Get<float>() != first;
    }
    EXPECT_TRUE(differs);

    // The seeded draw equals a draw right after InitState(seed).
    Engine::Random::InitState(5);
    // This holds because the script's bounds are the same 0 and 1000. InitState has now
    // overwritten the source, which is why the next step sets the saved state again.
    EXPECT_EQ(Engine::Random::Range(0.0f, 1000.0f), first);

    // Unseeded runs advance the source.
    Engine::Random::SetState(before);
    number->Execute(nullptr);
    EXPECT_NE(Engine::Random::GetState(), before);
}

TEST_F(BuiltInFunctionTest, SeededRunRestoresTheSourceWhenTheWorkThrows) {
    // All three calls parse; they fail only when executed. The first lacks a parameter, the second
    // gets the int 2 from its nested call where a float is needed, and the third has no elements.
    const auto missingMax = TolvScript::ParseFunction(R"(#RandomNumber("min": 1))");
    const auto intoInt =
        TolvScript::ParseFunction(R"(#RandomNumber("min": 1, "max": #Kinds("count": 2)))");
    const auto noElements = TolvScript::ParseFunction(R"(#WeightedRandom())");
    Engine::Random::InitState(123);
    const auto before = Engine::Random::GetState();
    FunctionData data = Seeded(9);
    EXPECT_THROW(missingMax->Execute(&data),
                 Tolv::Framework::Utils::TolvScript::TolvScriptException);
    EXPECT_THROW(intoInt->Execute(&data), Tolv::Framework::Utils::TolvScript::InvalidCastException);
    EXPECT_THROW(noElements->Execute(&data),
                 Tolv::Framework::Utils::TolvScript::TolvScriptException);
    // One check covers all three runs: a state left behind by one of them would be saved and put
    // back by the next.
    EXPECT_EQ(Engine::Random::GetState(), before);
}

TEST_F(BuiltInFunctionTest, WeightedRandomTable) {
    struct Case {
        const char* elements;
        const char* result; // "" for no result
    };
    // When all weights are 0 the last key is chosen, so a and b give "b". As soon as one weight is
    // positive, keys of weight 0 are out, even in last place. An empty object gives no result and
    // no error.
    const Case cases[] = {
        {R"({"a": 0, "b": 0})", "b"},
        {R"({"only": 0})", "only"},
        {R"({"only": 5})", "only"},
        {R"({"a": 0, "b": 2, "c": 0})", "b"},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        const auto function = TolvScript::ParseFunction(
            std::string(R"(#WeightedRandom("elements": )") + c.elements + ")");
        // The draws are unseeded, so a wrong pick might show only now and then; repeating makes it
        // likely to be seen.
        for (int i = 0; i < 50; ++i) {
            const auto result = function->Execute(nullptr);
            // A missing result also turns into empty text, so HasValue is checked apart from the
            // text.
            EXPECT_EQ(result.HasValue(), *c.result != '\0') << c.elements;
            EXPECT_EQ(result.ToString(), c.result) << c.elements;
        }
    }

    const auto ordered = TolvScript::ParseFunction(
        R"(#WeightedRandom("elements": {"zeta": 1, "alpha": 2, "mid": 3}))");
    const auto possible = ordered->GetAllPossibleResults();
    ASSERT_TRUE(possible.has_value());
    std::string keys;
    for (const auto& result : *possible) {
        keys += result.Get<std::string>() + " ";
    }
    // The keys come in script order. A sorted container would give "alpha mid zeta " instead.
    EXPECT_EQ(keys, "zeta alpha mid ");
}

TEST_F(BuiltInFunctionTest, WeightedRandomFollowsTheWeights) {
    const auto function =
        TolvScript::ParseFunction(R"(#WeightedRandom("elements": {"gold": 3, "gem": 1}))");
    Engine::Random::InitState(2024);
    int gold = 0;
    for (int i = 0; i < 4000; ++i) {
        gold += function->Execute(nullptr).Get<std::string>() == "gold" ? 1 : 0;
    }
    // Gold has 3 of the 4 weight units, so 0.75 is expected. The standard deviation over 4000
    // draws is about 0.007, which puts the tolerance at more than four of them, and the fixed seed
    // keeps the count the same on each run.
    EXPECT_NEAR(gold / 4000.0, 0.75, 0.03);
}

TEST_F(BuiltInFunctionTest, PrintLogsTheTextAndReturnsItsOwnParameter) {
    Engine::LogCapture log;
    const auto print =
        TolvScript::ParseFunction(R"(#Print("text": #RandomNumber("min": 1.5, "max": 1.5)))");
    const auto result = print->Execute(nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Log), std::vector<std::string>{"1.5"});

    auto* printFunction = dynamic_cast<PrintTolvScriptFunction*>(print.get());
    ASSERT_NE(printFunction, nullptr);
    using TextProperty = Tolv::Framework::Utils::TolvScript::TolvScriptProperty<std::string>;
    // The result is a pointer to the text parameter inside the function object, not the printed
    // text, so the function must outlive the result.
    ASSERT_TRUE(result.Is<const TextProperty*>());
    EXPECT_EQ(result.Get<const TextProperty*>(), &printFunction->text);
    // As text, a parameter filled by a nested call names that call's function instead of running
    // it, although the log above got the value 1.5.
    EXPECT_EQ(result.ToString(), "[Function] RandomNumberTolvScriptFunction");
    EXPECT_FALSE(print->GetAllPossibleResults().has_value());

    const auto plain = TolvScript::ParseFunction(R"(#Print("text": "hello"))");
    plain->Execute(nullptr);
    EXPECT_TRUE(log.Contains("hello"));
    EXPECT_THROW(TolvScript::ParseFunction(R"(#Print())")->Execute(nullptr),
                 Tolv::Framework::Utils::TolvScript::TolvScriptException);
}
