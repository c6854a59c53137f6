// Reading a record straight from its text (FromJsonText) must give what reading the text's
// document gives (FromJson of ParseJson), value for value and error for error: texts the cursor
// declines, and values that do not fit, are read again through the document.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "engine/records/OrderedMap.h"

namespace {

struct Inner {
    int level = 1;
    std::string name = "inner";

    TOLV_FIELDS(Inner, TOLV_FIELD(level), TOLV_FIELD(name))
};

struct Outer {
    std::string id = "none";
    std::optional<std::string> bundle;
    float speed = 2.5F;
    double amount = 0.0;
    std::int64_t count = 7;
    std::uint8_t small = 3;
    bool active = false;
    Engine::Vector3 position{1.0F, 2.0F, 3.0F};
    std::vector<int> levels{9};
    Engine::OrderedMap<std::string, double> costs{{"gold", 1.0}};
    Inner inner;
    std::optional<Inner> extra;
    std::vector<Inner> list;
    Engine::Json raw;
    int afterReads = 0;

    void OnAfterRead() { ++afterReads; }

    TOLV_FIELDS(Outer, TOLV_FIELD(id), TOLV_FIELD_NAMED(bundle, "bundle_id"), TOLV_FIELD(speed),
                TOLV_FIELD(amount), TOLV_FIELD(count), TOLV_FIELD(small), TOLV_FIELD(active),
                TOLV_FIELD(position), TOLV_FIELD(levels), TOLV_FIELD(costs), TOLV_FIELD(inner),
                TOLV_FIELD(extra), TOLV_FIELD(list), TOLV_FIELD(raw),
                TOLV_FIELD_DERIVED(afterReads))
};

// The record read through the document, or the error text (with its kind) it reports.
std::string ThroughDocument(const std::string& text) {
    try {
        Outer outer;
        Engine::FromJsonOwned(Engine::ParseJson(text), outer);
        return Engine::ToJsonText(outer) + " after reads " + std::to_string(outer.afterReads);
    } catch (const Engine::JsonReadError& error) {
        return std::string("read error: ") + error.what();
    } catch (const Engine::Json::exception& error) {
        return std::string("parse error: ") + error.what();
    }
}

std::string ThroughText(const std::string& text) {
    try {
        const auto outer = Engine::FromJsonText<Outer>(text);
        return Engine::ToJsonText(outer) + " after reads " + std::to_string(outer.afterReads);
    } catch (const Engine::JsonReadError& error) {
        return std::string("read error: ") + error.what();
    } catch (const Engine::Json::exception& error) {
        return std::string("parse error: ") + error.what();
    }
}

struct Case {
    const char* text;
    bool readFromText; // taken by the cursor, with no document built
};

TEST(JsonTextRead, GivesWhatTheDocumentGivesValueForValueAndErrorForError) {
    const Case cases[] = {
        // Every kind of field, members in another order than the fields, spaces between tokens.
        {R"( { "raw" : {"a":[1,2.5,null]}, "id":"u\u00e9\"1", "bundle_id":"b", "speed":0.1,
              "amount":-1e300, "count":-9007199254740993, "small":255, "active":true,
              "position":{"z":-0.0,"x":3,"q":[{}],"y":1.5e-3}, "levels":[1,2,3],
              "costs":{"meat":2,"gold":0.5}, "inner":{"name":"n"}, "extra":{"level":4},
              "list":[{"level":2},null,{}] } )",
         true},
        // Missing members keep their defaults; unknown ones, however nested, are stepped over.
        {R"({"unknown":{"deep":[[[{"x":"}"}]]]},"count":1})", true},
        {R"({})", true},
        // null reads as nothing for the record, and as each field's own null.
        {R"(null)", true},
        {R"({"id":null,"bundle_id":null,"levels":null,"costs":null,"extra":null,"inner":null})",
         true},
        // Integral doubles read into integers, integers into floats.
        {R"({"count":3.0,"speed":4,"amount":12345678901234567890})", true},
        // A repeated member: the document keeps its last value.
        {R"({"inner":{"level":5},"inner":{"name":"again"}})", false},
        {R"({"costs":{"gold":1,"meat":2,"gold":3}})", true},
        // Values that do not fit report the document's error, path and all.
        {R"({"count":"seven"})", false},
        {R"({"small":256})", false},
        {R"({"list":[{"level":1},{"level":"x"}]})", false},
        {R"({"position":{"x":"left"}})", false},
        {R"({"speed":1e39})", false},
        {R"([1,2])", false},
        // Texts the cursor declines: bad JSON, numbers beyond a double, a trailing value.
        {R"({"count":1e400})", false},
        {R"({"id":"a" "b"})", false},
        {R"({"id":"\ud800"})", false},
        {"{\"id\":\"\x01\"}", false},
        {R"({"count":1} {})", false},
        {R"({"count":01})", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(ThroughText(test.text), ThroughDocument(test.text));
        Outer outer;
        EXPECT_EQ(Engine::Detail::ReadWholeText(test.text, outer), test.readFromText);
    }
}

TEST(JsonTextRead, NestingDeeperThanAllowedIsDeclinedAndReportedByTheDocument) {
    std::string deep = R"({"raw":)";
    deep += std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_EQ(ThroughText(deep), ThroughDocument(deep));
    EXPECT_NE(ThroughText(deep).find("parse error"), std::string::npos);
}

} // namespace
