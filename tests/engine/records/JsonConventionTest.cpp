/*
 * Pins down the JSON form of each kind of value and what the reader accepts beyond that form. Most
 * tests write a value and compare the exact text, then read the same or a looser text back. Texts
 * that fit no accepted form must throw JsonReadError rather than give a default. The last test
 * shows that the JSON library's own conversions follow the same rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/records/FieldTable.h"

namespace {

enum class Stat { Speed = 1, Power = 2 };
// These names let Stat be read from and printed as a name. Plain has none, so its text is its
// number.
TOLV_ENUM_NAMES(Stat, {Stat::Speed, "Speed"}, {Stat::Power, "Power"})

enum class Plain { A, B };

} // namespace

TEST(JsonConventions, FloatsUseTheirShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {3.0f, "3.0"},
        {-2.5f, "-2.5"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216.0"},
        {0.0f, "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ToJson(c.value).dump(), c.text);
        // Reading the text must give back exactly the same float, so a form that is short but
        // loses a bit fails here.
        EXPECT_EQ(Engine::FromJsonText<float>(c.text), c.value) << c.text;
    }
    // Doubles are already shortest.
    EXPECT_EQ(Engine::ToJson(0.1).dump(), "0.1");
    // Widening keeps the float's rounding error, and the shortest text for that double needs 17
    // digits. A float therefore has to be written as a float, not as a double.
    EXPECT_EQ(Engine::ToJson(static_cast<double>(0.1f)).dump(), "0.10000000149011612");
    EXPECT_EQ(Engine::FloatToText(0.1f), "0.1");
    // Plain text drops the ".0" that the JSON form keeps.
    EXPECT_EQ(Engine::FloatToText(2.0f), "2");
}

TEST(JsonConventions, EnumerationsAreNumbersAndReadFromNumbersOrNames) {
    EXPECT_EQ(Engine::ToJson(Stat::Power).dump(), "2");
    EXPECT_EQ(Engine::FromJsonText<Stat>("1"), Stat::Speed);
    EXPECT_EQ(Engine::FromJsonText<Stat>(R"("Power")"), Stat::Power);
    EXPECT_THROW(Engine::FromJsonText<Stat>(R"("Luck")"), Engine::JsonReadError);
    // A number inside a text is accepted too.
    EXPECT_EQ(Engine::FromJsonText<Plain>(R"("1")"), Plain::B);
    EXPECT_EQ(Engine::EnumToText(Stat::Speed), "Speed");
    EXPECT_EQ(Engine::EnumToText(Plain::B), "1");
}

TEST(JsonConventions, VectorsAreObjectsOfTheirComponents) {
    EXPECT_EQ(Engine::ToJsonText(Engine::Vector2(0.1f, 2)), R"({"x":0.1,"y":2.0})");
    EXPECT_EQ(Engine::ToJsonText(Engine::Vector3(0, 0, -10)), R"({"x":0.0,"y":0.0,"z":-10.0})");
    EXPECT_EQ(Engine::ToJsonText(Engine::Vector2Int(1, -1)), R"({"x":1,"y":-1})");
    EXPECT_EQ(Engine::ToJsonText(Engine::Vector3Int(1, 2, 3)), R"({"x":1,"y":2,"z":3})");
    EXPECT_EQ(Engine::FromJsonText<Engine::Vector3>(R"({"z":5,"x":1})"), Engine::Vector3(1, 0, 5));
    // Unknown members are passed over, but a fraction is refused for an integer component, not cut
    // off.
    EXPECT_EQ(Engine::FromJsonText<Engine::Vector2Int>(R"({"x":2,"y":3,"magnitude":9})"),
              Engine::Vector2Int(2, 3));
    EXPECT_THROW(Engine::FromJsonText<Engine::Vector2Int>(R"({"x":2.5})"), Engine::JsonReadError);
}

TEST(JsonConventions, MapsKeepTheirOrderAndKeyKinds) {
    // Written in the order of insertion, which here is neither the order of the names nor of the
    // weights.
    Engine::OrderedMap<std::string, float> weights{{"gold", 3}, {"gem", 1}, {"apple", 0.5f}};
    EXPECT_EQ(Engine::ToJsonText(weights), R"({"gold":3.0,"gem":1.0,"apple":0.5})");
    const auto back =
        Engine::FromJsonText<Engine::OrderedMap<std::string, float>>(R"({"z":1,"a":2,"m":3})");
    std::string order;
    for (const auto& [key, value] : back) {
        order += key;
    }
    EXPECT_EQ(order, "zam");

    // Sorted by the integer key, so 2 comes before 10; sorted as texts, "10" would come first.
    const std::map<int, std::string> byLevel{{10, "b"}, {2, "a"}};
    EXPECT_EQ(Engine::ToJsonText(byLevel), R"({"2":"a","10":"b"})");
    // Keys of one object may mix names and numbers.
    EXPECT_EQ((Engine::FromJsonText<std::map<Stat, int>>(R"({"Speed":1,"2":4})")),
              (std::map<Stat, int>{{Stat::Speed, 1}, {Stat::Power, 4}}));
    EXPECT_THROW((Engine::FromJsonText<std::map<int, int>>(R"({"x":1})")), Engine::JsonReadError);
}

TEST(JsonConventions, NullsAndEmptyContainers) {
    EXPECT_EQ(Engine::ToJsonText(std::optional<std::string>{}), "null");
    EXPECT_EQ(Engine::ToJsonText(std::optional<std::vector<int>>{std::vector<int>{}}), "[]");
    // Null reads as empty for lists and texts, but a plain number has no empty value and refuses
    // it.
    EXPECT_TRUE(Engine::FromJsonText<std::vector<int>>("null").empty());
    EXPECT_EQ(Engine::FromJsonText<std::string>("null"), "");
    EXPECT_THROW(Engine::FromJsonText<int>("null"), Engine::JsonReadError);
    EXPECT_THROW(Engine::FromJsonText<bool>("1"), Engine::JsonReadError);
}

TEST(JsonConventions, DateTimesAreIsoTextInUtc) {
    using namespace std::chrono;
    const Engine::DateTime instant =
        sys_days{year{2024} / 3 / 5} + hours{14} + minutes{7} + seconds{9} + milliseconds{250};
    // Zeros at the end of the fraction are dropped, so 250 milliseconds become .25; a whole second
    // has no fraction at all.
    EXPECT_EQ(Engine::ToJson(instant).dump(), R"("2024-03-05T14:07:09.25Z")");
    EXPECT_EQ(Engine::DateTimeToText(sys_days{year{1999} / 12 / 31}), "1999-12-31T00:00:00Z");
    EXPECT_EQ(Engine::DateTimeFromText("2024-03-05T14:07:09.25Z"), instant);
    // 16:07 at two hours ahead of UTC is 14:07 in UTC, and the extra zeros of the fraction change
    // nothing. A text without an offset, as below, is taken as UTC.
    EXPECT_EQ(Engine::DateTimeFromText("2024-03-05T16:07:09.2500000+02:00"), instant);
    EXPECT_EQ(Engine::DateTimeFromText("2024-03-05T14:07:09.25"), instant);
    // February 2024 has 29 days; the 30th is refused, not carried over into March.
    EXPECT_THROW(Engine::DateTimeFromText("2024-02-30T00:00:00Z"), Engine::JsonReadError);
    EXPECT_THROW(Engine::DateTimeFromText("yesterday"), Engine::JsonReadError);
    EXPECT_THROW(Engine::DateTimeFromText("2024-03-05T14:07:09Zjunk"), Engine::JsonReadError);
}

namespace {

struct Point {
    float weight = 0.1f;
    Engine::Vector2 at;
    TOLV_FIELDS(Point, TOLV_FIELD(weight), TOLV_FIELD(at))
};

} // namespace

TEST(JsonConventions, NlohmannConversionsUseTheSameConventions) {
    // Keeps the order of the field list. Sorted by name, "at" would come before "weight".
    Engine::Json ordered = Point{};
    EXPECT_EQ(ordered.dump(), R"({"weight":0.1,"at":{"x":0.0,"y":0.0}})");
    // The library's default type sorts members by name, which for x, y and z gives the same order.
    nlohmann::json plain = Engine::Vector3(1, 2, 3);
    EXPECT_EQ(plain.dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(plain.get<Engine::Vector3>(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(nlohmann::json::parse(R"({"weight":2})").get<Point>().weight, 2.0f);
}
