// Reading a record straight from its text (FromJsonText) must give what reading the text's
// document gives (FromJson of ParseJson), value for value and error for error: texts the cursor
// declines, and values that do not fit, are read again through the document.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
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
        {R"({"unknown":[{"a":{}},[2,{"b":[3,[]]}],{"c":[{}]},4],"count":1})", true},
        {R"({})", true},
        // null reads as nothing for the record, and as each field's own null.
        {R"(null)", true},
        {R"({"id":null,"bundle_id":null,"levels":null,"costs":null,"extra":null,"inner":null})",
         true},
        // Integral doubles read into integers, integers into floats (-0 as the integer zero).
        {R"({"count":3.0,"speed":4,"amount":12345678901234567890})", true},
        {R"({"speed":-0,"amount":-0,"position":{"x":-0,"y":-0.0,"z":3.4028235e38}})", true},
        {R"({"speed":1e-50,"amount":-9223372036854775809,"position":{"x":18446744073709551616}})",
         true},
        {R"({"speed":"Infinity","amount":"NaN","position":{"y":"-Infinity"}})", true},
        {R"({"position":{"x":3.5e38}})", false},
        {R"({"position":{"x":null}})", false},
        // A repeated member: the document keeps its last value.
        {R"({"inner":{"level":5},"inner":{"name":"again"}})", false},
        {R"({"costs":{"gold":1,"meat":2,"gold":3}})", true},
        // Members in the order they are printed, then one of them again.
        {R"({"id":"a","bundle_id":"b","speed":0.5,"id":"c"})", false},
        {R"({"position":{"x":1,"y":2,"z":3,"x":4,"y":5}})", true},
        {R"({"position":{"y":1,"x":2,"x":3,"z":4}})", true},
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
        // Member names with escapes are matched by what they decode to; values stepped over
        // are checked as closely as those that are read.
        {R"({"i\u0064":"escaped name","\"odd\\name\"":1,"unknown":{"k\u00e9y":"v"}})", true},
        {R"({"unknown":["a long text with \"quotes\" and \u00e9 past eight bytes",-0.5e-3,
              123456789012345678901234567890,true,false,null],"id":"long enough to run on"})",
         true},
        {R"({"unknown":[1e400]})", false},
        {R"({"unknown":{"deep":-}})", false},
        {R"({"unknown":"eight ok\q"})", false},
        {"{\"unknown\":\"\xC3\x28 bad UTF-8 in a text past eight bytes\"}", false},
        {"{\"unkn\x01own\":1}", false},
        {R"({"unknown":tru})", false},
        // A vector as the writer prints it is read in one step; every other form of it member
        // by member, with the same values and errors.
        {R"({"position":{"x":0.37,"y":-5.2999997,"z":0.0}})", true},
        {R"({"position":{"x":-0,"y":12345678901234567890123,"z":1e-3}})", true},
        {R"({"position":{"x":1,"y":2,"z":3.4028235e38},"speed":1})", true},
        {R"({"position":{"x":1,"y":2,"z":3.5e38}})", false},
        {R"({"position":{"x":1,"y":"Infinity","z":3}})", true},
        {R"({"position":{"x":1,"y":2}})", true},
        {R"({"position":{"x":1,"y":2,"z":3,"w":4}})", true},
        {R"({"position":{"x":1, "y":2,"z":3}})", true},
        {R"({"position":{"x":1,"y":2,"z":03}})", false},
        {R"({"position":{"x":1,"y":2,"z":-}})", false},
        {R"({"position":{"x":1,"y":2,"z":3)", false},
        {R"({"position":{"x":1,"y":2,"z":)", false},
        {R"({"position":{"x":1,"y":2,"z")", false},
        {R"({"position":{"x":1.,"y":2,"z":3}})", false},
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

// Texts and names are stepped over sixteen and eight bytes at a time where they can be: a byte of
// any value at any place of a short or a long one, read as a value, stepped over as a value and
// as a member's name, is taken or refused as the JSON library's own parser takes or refuses it,
// and read as the document reads it.
TEST(JsonTextRead, EveryByteAtEveryPlaceOfATextReadsAsTheDocumentReadsIt) {
    for (int length : {3, 20}) {
        for (int place = 0; place < length; ++place) {
            for (int byte = 1; byte < 256; ++byte) {
                std::string text(static_cast<std::size_t>(length), 'a');
                text[static_cast<std::size_t>(place)] = static_cast<char>(byte);
                for (const std::string& record :
                     {R"({"id":")" + text + R"("})",
                      R"({"unknown":")" + text + R"(","id":"after the text, past sixteen"})",
                      R"({")" + text + R"(":1,"id":"after the name, past sixteen bytes"})"}) {
                    SCOPED_TRACE(record);
                    const std::string read = ThroughText(record);
                    ASSERT_EQ(read.starts_with("parse error"), !nlohmann::json::accept(record));
                    ASSERT_EQ(read, ThroughDocument(record));
                }
            }
        }
    }
}

} // namespace

// A number read straight from the text is the double the document's parser makes of it, bit for
// bit, whether its digits take the exact quick step or not (too many digits, a large power).
TEST(JsonTextRead, NumbersReadAsTheDoublesTheParserMakes) {
    std::vector<std::string> texts = {
        "0.1", "-0.0", "1.5e-3", "2.9599998", "123456.789e-20", "1e22", "1e23",
        "9007199254740993.5", "0.30000000000000004", "4.9e-324", "1.7976931348623157e308",
        "1234567890123456789.5", "-0.5e+2",
        // integers, which a document holds as 64-bit integers
        "0", "-0", "-17", "9007199254740993", "9999999999999999999", "-9999999999999999999",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "123456789012345678901234567890",
        // more digits than the quick step takes, zeros included
        "0.00000000000000000000001234", "1.00000000000000000000000000001",
        "12345678901234567890e-10", "1e0000000000000000000001", "-12e-0022",
        // a fraction longer than any exponent's text, which an exponent brings back into range
        "0." + std::string(1001, '0') + "5e1000"};
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int i = 0; i < 2000; ++i) {
        std::string text = std::to_string(next() % 100000000);
        const std::size_t fraction = next() % 9;
        if (fraction > 0 && fraction < text.size()) {
            text.insert(text.size() - fraction, ".");
        }
        if (next() % 2 == 0) {
            text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
        }
        texts.push_back((next() % 2 == 0 ? "-" : "") + text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Engine::Json document = Engine::ParseJson(text);
        Engine::JsonCursor cursor(text);
        double value = 0.0;
        if (!cursor.Number(value)) {
            ADD_FAILURE() << "declined";
            continue;
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
                  std::bit_cast<std::uint64_t>(document.get<double>()));
        EXPECT_TRUE(cursor.AtEnd());
    }
}
