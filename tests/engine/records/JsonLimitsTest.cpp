// Values at and beyond the edges of what the readers can hold: dates beyond the clock's range,
// integers at the edge of their type, floats no JSON number can hold, documents nested too deeply
// and objects of many members.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/records/FieldTable.h"
#include "engine/text/JsonNesting.h"

namespace {

struct Dated {
    std::optional<Engine::DateTime> maybeWhen;
    TOLV_FIELDS(Dated, TOLV_FIELD(maybeWhen))
};

struct Place {
    Engine::Vector2 value;
    double weight = 0.0;
    TOLV_FIELDS(Place, TOLV_FIELD(value), TOLV_FIELD(weight))
};

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The path-naming reader error of reading the text into T, or "" when it reads.
template <class T>
std::string ReadError(const std::string& text) {
    try {
        Engine::FromJsonText<T>(text);
        return "";
    } catch (const Engine::JsonReadError& error) {
        return error.what();
    }
}

} // namespace

TEST(JsonLimits, DatesBeyondTheClocksRangeAreRefusedWithTheirPath) {
    using namespace std::chrono;
    // Inside the range, to the edges of it, dates read and write back unchanged.
    for (const char* text : {"1678-01-01T00:00:00Z", "2262-04-11T23:47:16Z", "1970-01-01T00:00:00Z",
                             "1677-09-21T00:12:44Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Engine::DateTimeToText(Engine::DateTimeFromText(text)), text);
    }
    for (const char* text :
         {"8067-03-01", "1012-03-05T00:00:00Z", "2262-04-12T00:00:00Z", "1677-09-21T00:12:43Z",
          "9999-12-31T23:59:59.9999999Z", "0000-01-01"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Engine::DateTimeFromText(text), Engine::JsonReadError);
    }
    EXPECT_EQ(ReadError<Dated>(R"({"maybeWhen":"8067-03-01"})"),
              "maybeWhen: \"8067-03-01\" is outside the dates this clock can hold (about 1678 to "
              "2262)");
}

TEST(JsonLimits, IntegersReadFromFloatsStayInsideTheirType) {
    // 2^63 and 2^64 are the first doubles beyond the signed and unsigned 64-bit ranges.
    EXPECT_THROW(Engine::FromJsonText<std::int64_t>("9.2233720368547758e18"),
                 Engine::JsonReadError);
    EXPECT_THROW(Engine::FromJsonText<std::uint64_t>("1.8446744073709552e19"),
                 Engine::JsonReadError);
    EXPECT_THROW(Engine::FromJsonText<std::int32_t>("2147483648.0"), Engine::JsonReadError);
    EXPECT_THROW(Engine::FromJsonText<std::uint8_t>("-1.0"), Engine::JsonReadError);
    EXPECT_THROW(Engine::FromJsonText<std::int32_t>(R"("NaN")"), Engine::JsonReadError);
    // The last doubles inside them read exactly.
    EXPECT_EQ(Engine::FromJsonText<std::int64_t>("9.2233720368547748e18"),
              std::int64_t{9223372036854774784});
    EXPECT_EQ(Engine::FromJsonText<std::int64_t>("-9.2233720368547758e18"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Engine::FromJsonText<std::uint64_t>("1.8446744073709550e19"),
              std::uint64_t{18446744073709549568U});
    EXPECT_EQ(Engine::FromJsonText<std::int32_t>("2147483647.0"), 2147483647);
}

TEST(JsonLimits, NonFiniteNumbersAreWrittenSoThatTheyReadBack) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Engine::ToJson(infinity).dump(), R"("Infinity")");
    EXPECT_EQ(Engine::ToJson(-infinity).dump(), R"("-Infinity")");
    EXPECT_EQ(Engine::ToJson(std::numeric_limits<double>::quiet_NaN()).dump(), R"("NaN")");

    Place place;
    place.value = Engine::Vector2(infinity, 2.0f);
    place.weight = -std::numeric_limits<double>::infinity();
    const std::string saved = Engine::ToJsonText(place);
    EXPECT_EQ(saved, R"({"value":{"x":"Infinity","y":2.0},"weight":"-Infinity"})");
    const auto restored = Engine::FromJsonText<Place>(saved);
    EXPECT_EQ(restored.value.x, infinity);
    EXPECT_EQ(restored.weight, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Engine::FromJsonText<float>(Engine::ToJsonText(std::nanf("")))));

    // Other texts are still not numbers.
    EXPECT_EQ(ReadError<Place>(R"({"weight":"infinite"})"),
              "weight: expected a number, found a string");
}

TEST(JsonLimits, NumbersBeyondAFloatAreRefusedWithTheirPath) {
    EXPECT_EQ(ReadError<Place>(R"({"value":{"x":1e39}})"), "value.x: number 1e+39 is out of range");
    EXPECT_EQ(ReadError<Place>(R"({"value":{"x":-3.4028236e38}})"),
              "value.x: number -3.4028236e+38 is out of range");
    // The largest float's own text, and doubles beyond a float, still read.
    EXPECT_EQ(Engine::FromJsonText<float>("3.4028235e38"), std::numeric_limits<float>::max());
    // Numbers up to half a step beyond the largest float round to it; from there on they have no
    // float.
    EXPECT_EQ(Engine::FromJsonText<Engine::Vector2>(R"({"x":3.4028235677973362e38,"y":0})").x,
              std::numeric_limits<float>::max());
    EXPECT_EQ(ReadError<Place>(R"({"value":{"x":0,"y":-3.4028235677973366e38}})"),
              "value.y: number -3.4028235677973366e+38 is out of range");
    EXPECT_EQ(Engine::FromJsonText<double>("1e300"), 1e300);
}

TEST(JsonLimits, DocumentsNestedTooDeeplyOrWithHugeNumbersAreBadJson) {
    const std::size_t limit = Engine::JsonNesting::Constants::MAX_DEPTH;
    EXPECT_EQ(Engine::ParseJson(Nested(limit)).dump().size(), 2 * limit);
    EXPECT_THROW(Engine::ParseJson(Nested(limit + 1)), Engine::Json::parse_error);
    EXPECT_THROW(Engine::ParseJson(Nested(50000)), Engine::Json::parse_error);
    EXPECT_THROW(Engine::ParseJson(R"({"a":)" + Nested(limit) + "}"), Engine::Json::parse_error);
    // Brackets inside texts, escaped quotes included, are not nesting.
    const std::string brackets = "\"\\\"" + std::string(1000, '[') + "\"";
    EXPECT_EQ(Engine::ParseJson(brackets).get<std::string>().size(), 1001U);
    // Numbers beyond a double are the reader's error at their path.
    const auto overflow = [](const std::string& text) -> std::string {
        try {
            Engine::ParseJson(text);
            return "";
        } catch (const Engine::JsonReadError& error) {
            return error.what();
        }
    };
    EXPECT_EQ(overflow(R"({"castle_1":{"CastleConfig":{"index":1e400}}})"),
              "castle_1.CastleConfig.index: number 1e400 is out of range");
    EXPECT_EQ(overflow(R"({"a":[1,{"b":2},[3,-1e999]]})"),
              "a[2][1]: number -1e999 is out of range");
    EXPECT_EQ(overflow("1e400"), "number 1e400 is out of range");
}

TEST(JsonLimits, ObjectsKeepMemberOrderThroughEditsCopiesAndLookups) {
    Engine::Json json = Engine::ParseJson(R"({"b":1,"a":2,"c":3})");
    json["z"] = 4;
    json["a"] = 5;
    json.erase("b");
    EXPECT_EQ(json.dump(), R"({"a":5,"c":3,"z":4})");
    json.erase(json.find("c"));
    const Engine::Json copy = json;
    EXPECT_EQ(copy.dump(), R"({"a":5,"z":4})");
    EXPECT_EQ(copy, json);
    EXPECT_NE(copy, Engine::ParseJson(R"({"z":4,"a":5})"));
    EXPECT_EQ(copy.at("z"), 4);
    EXPECT_TRUE(copy.contains("a"));
    EXPECT_FALSE(copy.contains("c"));

    // Many members: every one found under its name, in the order read.
    std::string text = "{";
    for (int i = 0; i < 20000; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += "}";
    const Engine::Json many = Engine::ParseJson(text);
    ASSERT_EQ(many.size(), 20000U);
    EXPECT_EQ(many.at("k12345"), 12345);
    EXPECT_EQ(many.begin().key(), "k0");
    EXPECT_EQ((--many.end()).key(), "k19999");
}
