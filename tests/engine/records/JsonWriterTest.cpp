// The streamed text must be the document's text, byte for byte: stored records written by either
// are read alike, and a save written now compares equal to one written before.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/records/FieldTable.h"

namespace {

enum class Signed : int { Low = -3, High = 7 };

struct Inner {
    Engine::Vector3 position;
    std::optional<std::string> label;
    TOLV_FIELDS(Inner, TOLV_FIELD(position), TOLV_FIELD(label))
};

struct Outer {
    int level = 1;
    std::string tags = "a,b";
    std::vector<std::string> tagList{"a", "b"};
    std::string alias = "first";
    std::unique_ptr<Inner> inner = std::make_unique<Inner>();
    std::shared_ptr<Inner> shared;
    std::vector<Inner> inners{Inner{}, Inner{{1.5F, -2.0F, 0.0F}, "x"}};
    std::map<int, double> byLevel{{-1, 0.5}, {2, 1e21}};
    std::map<Signed, bool> flags{{Signed::Low, true}, {Signed::High, false}};
    std::vector<bool> bits{true, false};
    Engine::DateTime when{};
    Engine::Json extra = Engine::Json::parse(R"({"b":[1,2.5,null],"a":{}})");
    TOLV_FIELDS(Outer, TOLV_FIELD(level), TOLV_FIELD_JSON_ONLY(tags), TOLV_FIELD_DERIVED(tagList),
                TOLV_FIELD_NAMED(alias, "name"), TOLV_FIELD(inner), TOLV_FIELD(shared),
                TOLV_FIELD(inners), TOLV_FIELD(byLevel), TOLV_FIELD(flags), TOLV_FIELD(bits),
                TOLV_FIELD(when), TOLV_FIELD(extra))
};

// Two fields written under one name: the document keeps the first's place and the last's value.
struct SharedName {
    int a = 1;
    int b = 2;
    int c = 3;
    TOLV_FIELDS(SharedName, TOLV_FIELD_NAMED(a, "x"), TOLV_FIELD(b), TOLV_FIELD_NAMED(c, "x"))
};

// The first field is read only, so the printed opening names the second; and no field at all
// is written.
struct ReadFirst {
    int hidden = 4;
    std::string shown = "s";
    int last = 2;
    TOLV_FIELDS(ReadFirst, TOLV_FIELD_JSON_ONLY(hidden), TOLV_FIELD(shown), TOLV_FIELD(last))
};

struct NothingWritten {
    int hidden = 4;
    int derived = 5;
    TOLV_FIELDS(NothingWritten, TOLV_FIELD_JSON_ONLY(hidden), TOLV_FIELD_DERIVED(derived))
};

template <class T>
void ExpectSameText(const T& value, const std::string& label) {
    EXPECT_EQ(Engine::ToJsonText(value), Engine::ToJson(value).dump()) << label;
}

} // namespace

TEST(JsonWriter, StringsAreEscapedAsTheDocumentEscapesThem) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) {
        controls.push_back(static_cast<char>(c));
    }
    const std::string cases[] = {
        "",
        "plain",
        controls,
        "quote \" backslash \\ slash / delete \x7f",
        "two \xc3\xa9, three \xe2\x82\xac, four \xf0\x9f\x8f\xb0",
        "edges \xc2\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf",
        std::string("nul \0 inside", 12),
    };
    for (const std::string& text : cases) {
        ExpectSameText(text, text);
    }
    // Plain runs are passed over in blocks: each byte that needs a look, and those either side
    // of the bytes that do, at every place of texts of every length up to past two blocks (the
    // last block of a text overlaps the one before), as a value and as a member name.
    const std::string marks[] = {"\"", "\\",   "\x01",     "\x1f",         " ",    "!",   "[",
                                 "]",  "\x7f", "\xc3\xa9", "\xe2\x82\xac", "\x80", "\xff"};
    for (const std::string& mark : marks) {
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                const std::string text =
                    std::string(at, 'a') + mark + std::string(length - 1 - at, 'b');
                const std::map<std::string, int> named{{text, 1}};
                std::string documentText;
                std::string documentKey;
                try {
                    documentText = Engine::Json(text).dump();
                    documentKey = Engine::ToJson(named).dump();
                } catch (const Engine::Json::type_error&) {
                    EXPECT_THROW((void)Engine::ToJsonText(text), Engine::Json::type_error) << at;
                    EXPECT_THROW((void)Engine::ToJsonText(named), Engine::Json::type_error) << at;
                    continue;
                }
                ASSERT_EQ(Engine::ToJsonText(text), documentText) << length << " " << at;
                ASSERT_EQ(Engine::ToJsonText(named), documentKey) << length << " " << at;
            }
        }
    }
    EXPECT_EQ(Engine::ToJsonText(std::string("a\x01\n")), R"("a\u0001\n")");
}

TEST(JsonWriter, TextThatIsNotUtf8FailsWithTheDocumentsError) {
    const std::string cases[] = {
        "overlong \xc0\x80",
        "surrogate \xed\xa0\x80",
        "beyond \xf4\x90\x80\x80",
        "lead \xf5\x80\x80\x80",
        "lone \x80",
        "cut \xe2\x82",
    };
    for (const std::string& text : cases) {
        std::string documentError;
        try {
            (void)Engine::Json(text).dump();
        } catch (const Engine::Json::type_error& error) {
            documentError = error.what();
        }
        ASSERT_FALSE(documentError.empty()) << text;
        try {
            (void)Engine::ToJsonText(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const Engine::Json::type_error& error) {
            EXPECT_EQ(error.what(), documentError);
        }
    }
}

TEST(JsonWriter, NumbersPrintTheDocumentsDigits) {
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1e15,
                              1e16,
                              1e20,
                              1e-5,
                              123456789012345678.0,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              -1234.5,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double value : doubles) {
        ExpectSameText(value, std::to_string(value));
    }
    const float floats[] = {0.37F,
                            3.0F,
                            100.0F,
                            0.0001F,
                            1e-5F,
                            1e-45F,
                            3.4028235e38F,
                            16777216.0F,
                            33565872.0F,
                            -0.0F,
                            std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        ExpectSameText(value, std::to_string(value));
    }
    ExpectSameText(std::numeric_limits<std::int64_t>::min(), "int64 min");
    ExpectSameText(std::numeric_limits<std::uint64_t>::max(), "uint64 max");
    ExpectSameText(static_cast<unsigned char>(200), "unsigned char");
    ExpectSameText(Signed::Low, "enum");

    // Any bit pattern: the same shortest digits, exponent form and sign. A float prints its own
    // shortest digits; for the few whose double the document prints with seventeen digits
    // ("3.4089100000000002e-40" for 3.40891e-40) the text is shorter, and reads back as the
    // same double, so as the same float, in the document's reader as in the parser.
    std::mt19937_64 random(7);
    int shorter = 0;
    for (int i = 0; i < 200000; ++i) {
        const auto bits = random();
        const double d = std::bit_cast<double>(bits);
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        ASSERT_EQ(Engine::ToJsonText(d), Engine::ToJson(d).dump()) << bits;
        const std::string text = Engine::ToJsonText(f);
        const std::string documentText = Engine::ToJson(f).dump();
        if (text == documentText) {
            continue;
        }
        ++shorter;
        ASSERT_LT(text.size(), documentText.size()) << bits;
        ASSERT_EQ(Engine::ParseJson(text).get<double>(),
                  Engine::ParseJson(documentText).get<double>())
            << bits;
        ASSERT_EQ(Engine::FromJsonText<float>(text), f) << bits;
        ASSERT_EQ(Engine::FromJsonText<float>(documentText), f) << bits;
    }
    EXPECT_GT(shorter, 0) << "the sample holds floats the document prints long";
}

// Positions, timers and amounts (0.001 <= |f| < 2^24) are printed by a quicker path: its text is
// the fixed form of the float's shortest round-trip digits, as std::to_chars prints it, with
// ".0" after a whole number. Checked at the range's ends, at powers of two (whose interval is
// narrower below), at halfway cases the quick path leaves to the general one, and on a random
// sample of the range.
TEST(JsonWriter, CommonFloatsPrintTheirShortestFixedDigits) {
    const auto expected = [](float value) {
        std::array<char, 64> text{};
        char* end =
            std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed)
                .ptr;
        std::string fixed(text.data(), end);
        return fixed.find('.') == std::string::npos ? fixed + ".0" : fixed;
    };
    const float edges[] = {1e-3F,
                           std::nextafter(1e-3F, 0.0F),
                           0.0015F,
                           0.37F,
                           -0.53F,
                           1.0F,
                           std::nextafter(1.0F, 0.0F),
                           std::nextafter(1.0F, 2.0F),
                           0.5F,
                           1024.0F,
                           12.25F,
                           300.0F,
                           -4.24F,
                           2097152.25F, // shortest digits are a halfway case at one fraction digit
                           4194303.5F,
                           8388607.5F,
                           16777215.0F,
                           std::nextafter(16777216.0F, 0.0F),
                           16777216.0F,
                           1e7F};
    for (float value : edges) {
        EXPECT_EQ(Engine::ToJsonText(value), expected(value)) << value;
        EXPECT_EQ(Engine::FromJsonText<float>(Engine::ToJsonText(value)), value) << value;
    }
    std::mt19937 random(11);
    const auto lowest = std::bit_cast<std::uint32_t>(1e-3F);
    const auto highest = std::bit_cast<std::uint32_t>(16777216.0F);
    std::uniform_int_distribution<std::uint32_t> bits(lowest, highest - 1);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t pattern = bits(random) | (i % 2 == 0 ? 0U : 0x80000000U);
        const auto value = std::bit_cast<float>(pattern);
        ASSERT_EQ(Engine::ToJsonText(value), expected(value)) << pattern;
    }
}

// Field tables and entity lists print their member names once and copy them: the same text as
// Key, comma included where one goes, and the same error for a name that is not UTF-8.
TEST(JsonWriter, KeysPrintedAheadAreTheKeysText) {
    const std::string names[] = {"",
                                 "id",
                                 "x",
                                 "quote \" here",
                                 "tab\t",
                                 "\xc3\xa9t\xc3\xa9",
                                 "a longer member name past eight bytes"};
    for (const std::string& name : names) {
        std::string byName;
        std::string printed;
        const Engine::JsonPrintedKey key(name);
        for (auto* text : {&byName, &printed}) {
            Engine::JsonWriter writer(*text);
            writer.BeginObject();
            for (int member = 0; member < 2; ++member) {
                if (text == &byName) {
                    writer.Key(name);
                } else {
                    writer.Key(key);
                }
                writer.Integer(member);
            }
            writer.EndObject();
        }
        EXPECT_EQ(printed, byName) << name;
        EXPECT_EQ(printed,
                  Engine::Json({{name, 1}}).dump().replace(1, 0, Engine::Json(name).dump() + ":0,"))
            << name;
    }
    EXPECT_THROW(Engine::JsonPrintedKey("lone \x80"), Engine::Json::type_error);
}

TEST(JsonWriter, RecordsAndContainersPrintTheDocumentsText) {
    Outer outer;
    outer.when = Engine::DateTimeFromText("2024-03-05T14:07:09.25Z");
    ExpectSameText(outer, "record");
    outer.inner.reset();
    outer.shared = std::make_shared<Inner>();
    outer.inners.clear();
    outer.byLevel.clear();
    ExpectSameText(outer, "emptied record");
    ExpectSameText(std::vector<Outer>(2), "list of records");
    ExpectSameText(std::optional<int>{}, "absent");
    ExpectSameText(SharedName{}, "shared name");
    EXPECT_EQ(Engine::ToJsonText(SharedName{}), R"({"x":3,"b":2})");
    ExpectSameText(std::vector<ReadFirst>(2), "first field not written");
    EXPECT_EQ(Engine::ToJsonText(ReadFirst{}), R"({"shown":"s","last":2})");
    ExpectSameText(std::vector<NothingWritten>(2), "no field written");
    EXPECT_EQ(Engine::ToJsonText(NothingWritten{}), "{}");
}

TEST(JsonWriter, AWriterAddsToWhatItsBufferHolds) {
    std::string text = "prefix:";
    Engine::JsonWriter writer(text);
    writer.BeginObject();
    writer.Key("list");
    writer.BeginArray();
    writer.Integer(1);
    writer.BeginObject();
    writer.EndObject();
    writer.Null();
    writer.EndArray();
    writer.Key("ok");
    writer.Bool(true);
    writer.EndObject();
    EXPECT_EQ(text, R"(prefix:{"list":[1,{},null],"ok":true})");
}

// A writer given a buffer to write over starts at its first byte, whatever it held, longer or
// shorter than the new text (a long text grows it past its old size), and leaves the text only.
TEST(JsonWriter, AWriterOverABufferLeavesOnlyItsText) {
    const std::string longText(3000, 'x');
    for (const std::string& held : {std::string(), std::string("old"), std::string(600, 'o')}) {
        for (const std::string& written : {std::string("a"), longText}) {
            std::string text = held;
            {
                Engine::JsonWriter writer(text, Engine::JsonWriter::WriteOver{});
                writer.BeginArray();
                writer.String(written);
                writer.Integer(7);
                writer.EndArray();
            }
            EXPECT_EQ(text, "[\"" + written + "\",7]") << held.size() << " " << written.size();
        }
    }
}

// A codec that prints another value's text while a text is being printed.
struct Nested {
    int value = 0;
};

template <>
struct Engine::JsonCodec<Nested> {
    static Json Write(const Nested& nested) { return Json(ToJsonText(nested.value + 1)); }
    static void Read(const Json&, Nested&) {}
};

TEST(JsonWriter, APrintInsideAPrintKeepsBothTexts) {
    const std::vector<Nested> nested{{1}, {41}};
    EXPECT_EQ(Engine::ToJsonText(nested), R"(["2","42"])");
    EXPECT_EQ(Engine::ToJsonText(nested), R"(["2","42"])");
}
