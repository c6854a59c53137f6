/*
 * Follows script text from the search for calls, through parsing into linked function objects, to
 * typed parameters and execution. ParseFunction takes the first balanced call and ParseFunctions
 * each top-level one, and both look names up in the registry that the fixture's base fills. A
 * nested call is linked to its parameter by a key starting with "Func#" and runs when that
 * parameter is read. Malformed text and unknown names therefore fail at parsing, while missing
 * values and nested results of the wrong type fail on reading. The scanner and FunctionData tests
 * need no registry and stand outside the fixture.
 */
#include <gtest/gtest.h>

#include "ScriptTestFunctions.h"
#include "engine/random/Guid.h"

using namespace ScriptTests;

namespace {

class TolvScriptTest : public ScriptRegistryTest {
protected:
    // ParseFunction returns the base type, but many tests read parameters directly and need the
    // concrete class. The typed pointer refers to the same object that release() gives up, so
    // ownership passes to the returned pointer and the object is freed once.
    template <class F>
    static std::unique_ptr<F> Parse(const std::string& text) {
        auto function = TolvScript::ParseFunction(text);
        auto* typed = dynamic_cast<F*>(function.get());
        EXPECT_NE(typed, nullptr) << text;
        function.release();
        return std::unique_ptr<F>(typed);
    }
};

} // namespace

TEST(TolvScriptCallScanner, FindsBalancedCalls) {
    struct Case {
        const char* text;
        const char* call; // "" when none
        const char* name;
        const char* parameters;
    };
    // Parentheses are counted without regard to quotes. "(b)" inside a string balances itself, but
    // "(b" leaves two opened and one closed, so there is no call. In "#A((x) #B(y)" the first call
    // never closes either, and the search goes on from the next hash sign.
    const Case cases[] = {
        {"#Print()", "#Print()", "Print", ""},
        {"junk #A(x) #B(y)", "#A(x)", "A", "x"},
        {"#A(\"t\": \"(b)\")", "#A(\"t\": \"(b)\")", "A", "\"t\": \"(b)\""},
        {"#A(\"t\": \"(b\")", "", "", ""}, // a lone parenthesis in a string
        {"#A(#B(#C()))", "#A(#B(#C()))", "A", "#B(#C())"},
        {"#A (x)", "", "", ""},              // no space before the parenthesis
        {"#(x)", "", "", ""},                // a name is needed
        {"#A((x) #B(y)", "#B(y)", "B", "y"}, // unbalanced first: the next hash sign
        {"##A_1(z)", "#A_1(z)", "A_1", "z"},
        {"#A-B(x)", "", "", ""}, // the name run stops at '-'
        // Word characters of any script, combining marks and connector punctuation included;
        // other characters beyond ASCII end the name.
        {"#Größe(x)", "#Größe(x)", "Größe", "x"},
        {"#Ωmega_2(y)", "#Ωmega_2(y)", "Ωmega_2", "y"},
        {"#Cafe\xcc\x81(y)", "#Cafe\xcc\x81(y)", "Cafe\xcc\x81", "y"}, // e, combining acute
        {"#Café(y)", "#Café(y)", "Café", "y"},
        {"#名前‿1(z)", "#名前‿1(z)", "名前‿1", "z"},
        {"#A…(x)", "", "", ""},    // an ellipsis is punctuation
        {"#A\xff(x)", "", "", ""}, // not UTF-8
        {"no calls", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.text;
        const auto match = TolvScript::FindCall(text);
        if (std::string_view(c.call).empty()) {
            EXPECT_FALSE(match.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(match.has_value()) << c.text;
        // Starts and lengths count bytes, not characters, so substr also cuts names with
        // multi-byte letters correctly.
        EXPECT_EQ(text.substr(match->start, match->length), c.call);
        EXPECT_EQ(text.substr(match->nameStart, match->nameLength), c.name);
        EXPECT_EQ(text.substr(match->parametersStart, match->parametersLength), c.parameters);
    }
}

TEST_F(TolvScriptTest, ScriptTextTable) {
    struct Case {
        const char* text;
        const char* outcome; // the echoed text, or the error message
    };
    // A string that starts with "Func#", even after spaces, is taken as a key to a nested call and
    // fails when no such call exists. Text without a balanced call gives an empty function name,
    // hence the two spaces in that message. Null counts as not given, and unknown parameters are
    // ignored.
    const Case cases[] = {
        {R"(#Echo("text": "plain"))", "plain"},
        {R"(#Echo("text": "with (balanced) parentheses"))", "with (balanced) parentheses"},
        {R"(#Echo("text": #Echo("text": #Echo("text": "deep"))))", "deep"},
        {R"(#Echo("text": #RandomNumber("min": 2.5, "max": 2.5)))", "2.5"},
        {R"(#Echo("text": 12))", "12"},
        {R"(#Echo("text": "a", "unknown": [1, 2]))", "a"},
        {R"(#Echo())", "Script parameter has no value: the script does not give it"},
        {R"(#Echo("text": null))", "Script parameter has no value: the script does not give it"},
        {R"(#Echo("text": "Func#not-a-call"))",
         "Script parameter refers to \"Func#not-a-call\", which is no nested call"},
        {R"(#Echo("text": "  Func#x"))",
         "Script parameter refers to \"  Func#x\", which is no nested call"},
        {R"(#Echo("text": #WeightedRandom("elements": {})))",
         "Script parameter has no value: its nested call WeightedRandomTolvScriptFunction gave no "
         "result"},
        {R"(#Nope("text": 1))", "Function Nope is not registered!"},
        {R"(#Echo("text": #Nope()))", "Function Nope is not registered!"},
        {"no call at all", "Function  is not registered!"},
        {"", "Function  is not registered!"},
        {R"(#Echo("text": "lone ( parenthesis"))", "Function  is not registered!"},
    };
    for (const auto& c : cases) {
        std::string outcome;
        // Parsing and executing share one try block, so an error from either becomes the outcome.
        // JSON errors are not caught here and would fail the test.
        try {
            auto function = TolvScript::ParseFunction(c.text);
            outcome = function->Execute(nullptr).ToString();
        } catch (const Tolv::Framework::Utils::TolvScript::TolvScriptException& error) {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, c.outcome) << c.text;
    }
}

TEST_F(TolvScriptTest, BadJsonReachesTheCaller) {
    // Not JSON once the nested call is replaced: a call inside a string breaks the string.
    EXPECT_THROW(TolvScript::ParseFunction(R"js(#Echo("text": "see #Echo("text": "x")"))js"),
                 nlohmann::json::parse_error);
    // The text between the parentheses is read as the members of a JSON object, so names need
    // quotes.
    EXPECT_THROW(TolvScript::ParseFunction(R"(#Echo(text: "unquoted"))"),
                 nlohmann::json::parse_error);
    // This is valid JSON, but the text does not fit an int. Literals are converted while the
    // parameters are filled, so the error comes from parsing and not from a later read.
    EXPECT_THROW(TolvScript::ParseFunction(R"(#Kinds("count": "three"))"), Engine::JsonReadError);
}

TEST_F(TolvScriptTest, DeepNestingIsRefusedWithAClearError) {
    // Builds one call whose value is an array nested to the given depth, which tests the limit on
    // JSON nesting apart from the limit on calls. At 50000 levels, unlimited recursion could
    // exhaust the stack.
    const auto nestedText = [](std::size_t depth) {
        return R"(#Echo("text": )" + std::string(depth, '[') + std::string(depth, ']') + ")";
    };
    EXPECT_THROW(TolvScript::ParseFunction(nestedText(50000)), nlohmann::json::parse_error);
    EXPECT_THROW(TolvScript::ParseFunction(nestedText(300)), nlohmann::json::parse_error);

    // The loop runs depth + 1 times, so the innermost call sits depth levels below the outermost:
    // a depth of 2 gives three calls.
    const auto nestedCalls = [](std::size_t depth) {
        std::string text = R"("x")";
        for (std::size_t i = 0; i <= depth; ++i) {
            text = "#Echo(\"text\": " + text + ")";
        }
        return text;
    };
    // A try block is used instead of EXPECT_THROW because the message is checked too; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        TolvScript::ParseFunction(nestedCalls(TolvScript::Constants::MAX_CALL_DEPTH + 1));
        ADD_FAILURE() << "calls nested too deeply were parsed";
    } catch (const TolvScriptException& error) {
        EXPECT_STREQ(error.what(), "Calls are nested more than 256 levels deep");
    }
    // This builds MAX_CALL_DEPTH calls in all, which still parse and pass the innermost text up
    // through every level.
    const auto deepest =
        TolvScript::ParseFunction(nestedCalls(TolvScript::Constants::MAX_CALL_DEPTH - 1));
    EXPECT_EQ(deepest->Execute(nullptr).ToString(), "x");
}

TEST_F(TolvScriptTest, NamesBeyondAsciiAreFoundAndRegistered) {
    // The extra name lasts for this test only, because TearDown clears the registry.
    TolvScript::AddFunction<EchoFunction>("Größe");
    auto functions = TolvScript::ParseFunctions(R"(#Größe("text": "ä") #Echo("text": "b"))");
    ASSERT_EQ(functions.size(), 2U);
    EXPECT_NE(dynamic_cast<EchoFunction*>(functions[0].get()), nullptr);
    EXPECT_EQ(functions[0]->Execute(nullptr).ToString(), "ä");
}

TEST_F(TolvScriptTest, PropertyKindsAndCasts) {
    // An enum parameter accepts the name, as "Power" here, or the number, as 0 below. A plain
    // field is filled from the same text but cannot hold a nested call.
    auto literal = Parse<KindsFunction>(
        R"(#Kinds("count": 3, "duration": 1.5, "label": "x", "stat": "Power", "plain": 9))");
    EXPECT_EQ(literal->count.GetValue(nullptr), 3);
    EXPECT_EQ(literal->duration.GetValue(nullptr), 1.5f);
    EXPECT_EQ(literal->stat.GetValue(nullptr), StatKind::Power);
    EXPECT_EQ(literal->stat.ToString(), "Power");
    EXPECT_EQ(literal->plain, 9);
    EXPECT_EQ(Parse<KindsFunction>(R"(#Kinds("stat": 0))")->stat.GetValue(nullptr),
              StatKind::Speed);

    // RandomNumber gives a float. The float parameter takes it as it is and the string parameter
    // turns it into text, but the int parameter refuses it, even though the call itself parses and
    // links.
    auto nested = Parse<KindsFunction>(R"(#Kinds("count": #RandomNumber("min": 1, "max": 2),)"
                                       R"( "duration": #RandomNumber("min": 4, "max": 4),)"
                                       R"( "label": #RandomNumber("min": 0.25, "max": 0.25)))");
    EXPECT_THROW(nested->count.GetValue(nullptr),
                 Tolv::Framework::Utils::TolvScript::InvalidCastException);
    EXPECT_EQ(nested->duration.GetValue(nullptr), 4.0f);
    EXPECT_EQ(nested->label.GetValue(nullptr), "0.25");
    EXPECT_EQ(nested->count.ToString(), "[Function] RandomNumberTolvScriptFunction");
    EXPECT_THROW(nested->count.GetAllPossibleValues(),
                 Tolv::Framework::Utils::TolvScript::InvalidCastException);
    // Both ends of the range are listed even when they are equal; duplicates are not removed.
    EXPECT_EQ(nested->duration.GetAllPossibleValues(), (std::vector<float>{4, 4}));
    // The text gives neither of these: the property reports itself as unset, while the plain field
    // keeps its initial value.
    EXPECT_FALSE(nested->stat.IsSet());
    EXPECT_EQ(nested->plain, -1);
}

TEST_F(TolvScriptTest, SeveralTopLevelCallsInOrder) {
    // The third "#Echo(" opens a parenthesis, the quoted one adds another, and the only closing
    // one belongs to the inner call. The outer call thus stays open, and the inner one counts as
    // top level.
    const auto functions = TolvScript::ParseFunctions(
        R"(#Echo("text": "first") and text between #Echo("text": #Echo("text": "second")) #Echo("text": "(" #Echo("text": "third"))");
    ASSERT_EQ(functions.size(), 3u);
    EXPECT_EQ(functions[0]->Execute(nullptr).ToString(), "first");
    EXPECT_EQ(functions[1]->Execute(nullptr).ToString(),
              "second"); // the nested one is not top level
    EXPECT_EQ(functions[2]->Execute(nullptr).ToString(), "third"); // the unbalanced call is skipped
    // Text without calls gives an empty list here, whereas ParseFunction throws for it.
    EXPECT_TRUE(TolvScript::ParseFunctions("nothing here").empty());
    EXPECT_TRUE(TolvScript::ParseFunctions("").empty());
}

TEST_F(TolvScriptTest, FirstRegistrationOfANameStays) {
    // A second registration under a used name is ignored without an error. To replace a function,
    // the registry must be cleared first, as RegisterAll does.
    TolvScript::AddFunction<KindsFunction>("Echo");
    EXPECT_NE(dynamic_cast<EchoFunction*>(TolvScript::ParseFunction(R"(#Echo("text": "x"))").get()),
              nullptr);
}

TEST_F(TolvScriptTest, TwoLevelsOfNestingLinkEachLevelToItsOwnCall) {
    auto outer =
        Parse<EchoFunction>(R"(#Echo("text": #Echo("text": #RandomNumber("min": 7, "max": 7))))");
    ASSERT_TRUE(outer->text.IsFunction());
    auto* middle = dynamic_cast<EchoFunction*>(outer->text.Function());
    ASSERT_NE(middle, nullptr);
    ASSERT_TRUE(middle->text.IsFunction());
    EXPECT_NE(dynamic_cast<RandomNumberTolvScriptFunction*>(middle->text.Function()), nullptr);
    // The keys must differ, because equal ones could not tell the middle call from the innermost
    // one when parameters are linked.
    EXPECT_NE(middle->text.FunctionId(), outer->text.FunctionId());
    EXPECT_EQ(outer->Execute(nullptr).ToString(), "7");
}

TEST_F(TolvScriptTest, WorkedRewardExampleParsesLinksAndRuns) {
    auto reward = Parse<AddCurrencyTestFunction>(
        R"(#AddCurrency("currency": #WeightedRandom("elements": {"gold": 3, "gem": 1}), "amount": 10))");

    ASSERT_TRUE(reward->currency.IsFunction());
    const std::string& key = reward->currency.FunctionId();
    // The key is the five characters of "Func#" followed by a GUID in its 36-character text form.
    ASSERT_EQ(key.size(), 5u + 36u);
    EXPECT_EQ(key.substr(0, 5), "Func#");
    EXPECT_TRUE(Engine::Guid::Parse(key.substr(5)).has_value());
    auto* weighted = dynamic_cast<WeightedRandomTolvScriptFunction*>(reward->currency.Function());
    ASSERT_NE(weighted, nullptr);
    ASSERT_TRUE(weighted->elements.has_value());
    // The elements keep their script order; sorted by key, "gem" would come first.
    EXPECT_EQ(weighted->elements->begin()->first, "gold");
    EXPECT_FALSE(reward->amount.IsFunction());
    EXPECT_EQ(reward->amount.GetValue(nullptr), 10);

    // All 40 runs share one FunctionData, so the amounts add up in it. Each run adds 10 to gold or
    // gem depending on the draw, and the sum is 40 * 10 = 400 however the draws fall.
    FunctionData data;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(reward->Execute(&data).Get<int>(), 10);
    }
    const auto& currencies = data.GetReturnData<std::map<std::string, int>>("currencies");
    int total = 0;
    for (const auto& [id, amount] : currencies) {
        EXPECT_TRUE(id == "gold" || id == "gem") << id;
        total += amount;
    }
    EXPECT_EQ(total, 400);
    EXPECT_EQ((&data.GetReturnData<std::map<std::string, int>>("currencies")),
              &currencies); // one shared object
}

TEST(FunctionData, ArgsAndReturnData) {
    FunctionData data;
    EXPECT_EQ(data.source, "unknown");
    EXPECT_FALSE(data.seed.has_value());
    EXPECT_FALSE(data.isSandbox);

    data.args["level"] = 4;
    int level = 0;
    EXPECT_TRUE(data.GetArg("level", level));
    EXPECT_EQ(level, 4);
    std::string missing = "x";
    // A missing argument is reported by the return value, and the target is reset to its default,
    // so "x" does not survive.
    EXPECT_FALSE(data.GetArg("nothing", missing));
    EXPECT_EQ(missing, "");
    float wrong = 0;
    // The stored int is not converted to float; the type asked for must match the stored one.
    EXPECT_THROW(data.GetArg("level", wrong),
                 Tolv::Framework::Utils::TolvScript::InvalidCastException);

    // The typed call creates the map on first use and then returns a reference to the stored one,
    // so the second addition builds on the first: 5 + 2 = 7.
    data.GetReturnData<std::map<std::string, int>>("currencies")["gold"] += 5;
    data.GetReturnData<std::map<std::string, int>>("currencies")["gold"] += 2;
    std::map<std::string, int> copy;
    EXPECT_TRUE(data.GetReturnData("currencies", copy));
    EXPECT_EQ(copy["gold"], 7);
    // Asking for another type under a used name throws instead of replacing the stored value.
    EXPECT_THROW(data.GetReturnData<int>("currencies"),
                 Tolv::Framework::Utils::TolvScript::InvalidCastException);
}
