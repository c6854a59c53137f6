// The quick parser must build, for every text it takes, the very document the library's parser
// builds (the same value kinds, the same bits of every double, the same member order), and must
// decline every text the library refuses, so that ParseJson reads and reports as it always did.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/records/JsonParser.h"

namespace {

using Engine::Json;
using Engine::JsonParser;

// Kind for kind: an integer is not a double of the same value, 0.0 is not -0.0.
bool SameDocument(const Json& a, const Json& b) {
    // Json's own == converts between number kinds, so 5 and 5.0 would compare equal. Settling the
    // kind here is what lets the default case below rely on ==.
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case Json::value_t::object: {
        // Equal sizes come first because the loop watches only a's end; with fewer members in b, j
        // would run past its last one.
        if (a.size() != b.size()) {
            return false;
        }
        // Both objects are walked in step, so the same members in another order fail at the first
        // key that differs.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !SameDocument(i.value(), j.value())) {
                return false;
            }
        }
        return true;
    }
    case Json::value_t::array:
        // Indexing a const array past its end is undefined, so b must be known to be as long as a.
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameDocument(a[i], b[i])) {
                return false;
            }
        }
        return true;
    case Json::value_t::number_float:
        // As doubles, 0.0 == -0.0 holds; their patterns, 0 and 0x8000000000000000, tell them
        // apart.
        return std::bit_cast<std::uint64_t>(a.get<double>()) ==
               std::bit_cast<std::uint64_t>(b.get<double>());
    default:
        return a == b;
    }
}

// Catches the base exception, so a syntax error and a number out of a double's range both come
// back as an empty optional.
std::optional<Json> LibraryParse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// Takes the text and builds the library's document.
void ExpectTaken(const std::string& text) {
    // A failed ASSERT returns from this helper only, and the calling test runs on. The library's
    // result is checked first, so a text that is itself bad JSON is not mistaken for one the quick
    // parser declined.
    const std::optional<Json> quick = JsonParser::Parse(text);
    const std::optional<Json> library = LibraryParse(text);
    ASSERT_TRUE(library.has_value()) << text;
    ASSERT_TRUE(quick.has_value()) << "declined: " << text;
    EXPECT_TRUE(SameDocument(*quick, *library)) << text << "\n" << quick->dump();
}

TEST(JsonParser, BuildsTheLibrarysValueKinds) {
    struct Case {
        const char* text;
        Json::value_t kind;
    };
    // The long integers sit on either side of the 64-bit limits: 18446744073709551615 is 2^64 - 1
    // and stays unsigned, one more becomes a double; -9223372036854775808 is -2^63 and stays
    // signed, one less becomes a double.
    const Case cases[] = {
        {"5", Json::value_t::number_unsigned},
        {"-5", Json::value_t::number_integer},
        {"-0", Json::value_t::number_integer},
        {"18446744073709551615", Json::value_t::number_unsigned},
        {"18446744073709551616", Json::value_t::number_float},
        {"-9223372036854775808", Json::value_t::number_integer},
        {"-9223372036854775809", Json::value_t::number_float},
        {"1.0", Json::value_t::number_float},
        {"-0.0", Json::value_t::number_float},
        {"1E+2", Json::value_t::number_float},
        {"3.4028235e38", Json::value_t::number_float},
        {"5e-324", Json::value_t::number_float},
        {"0.1000000000000000055511151231257827", Json::value_t::number_float},
        {R"("")", Json::value_t::string},
        {R"("\"\\\/\b\f\n\r\t\u0000\u00e9\u20ac\ud834\udd1e")", Json::value_t::string},
        {"\"F\xc3\xa9te \xe2\x82\xac \xf0\x9f\x8f\xb0 \x7f\"", Json::value_t::string},
        {" \t\r\n[ true , false , null ] \n", Json::value_t::array},
        {R"({"b":1,"a":{"c":[]},"b":{"d":2}})", Json::value_t::object},
        {R"({"":{},"x":[[],[{}]]})", Json::value_t::object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectTaken(c.text);
        const std::optional<Json> quick = JsonParser::Parse(c.text);
        // Needed although ExpectTaken has looked already: its failure does not stop this loop, and
        // the next line dereferences the optional.
        ASSERT_TRUE(quick.has_value());
        EXPECT_EQ(quick->type(), c.kind);
    }
    // A repeated name keeps its first place and its last value.
    EXPECT_EQ(JsonParser::Parse(R"({"b":1,"a":2,"b":{"d":2}})")->dump(), R"({"b":{"d":2},"a":2})");
}

TEST(JsonParser, DeclinesWhatTheLibraryRefusesAndParseJsonStillReportsIt) {
    // The brackets balance, so depth alone can get this text refused: 257 levels, one more than
    // the deepest text taken at the end of this test.
    const std::string tooDeep = std::string(257, '[') + std::string(257, ']');
    // The texts holding a NUL byte are given their length, since a string made from a bare literal
    // stops at the first NUL: "123\0" would shrink to the valid 123. The escapes cover a high
    // surrogate alone, a low one alone, and a high one followed by an ordinary character. The raw
    // bytes cover an overlong form, an encoded surrogate, a value above U+10FFFF, a cut sequence
    // and a stray continuation byte.
    const std::string refused[] = {"",
                                   " ",
                                   "tru",
                                   "nul",
                                   "01",
                                   "1.",
                                   ".5",
                                   "-",
                                   "+1",
                                   "1e",
                                   "1e+",
                                   "0x10",
                                   "[1,]",
                                   "[1 2]",
                                   R"({"a":1,})",
                                   R"({"a" 1})",
                                   R"({a:1})",
                                   "{\"a\":1",
                                   "[",
                                   "\"open",
                                   "\"tab\there\"",
                                   "\"\x01\"",
                                   "\"\\x\"",
                                   "\"\\u12\"",
                                   "\"\\uD800\"",
                                   "\"\\uDC00\"",
                                   "\"\\uD800\\u0041\"",
                                   "\"\xc0\x80\"",
                                   "\"\xed\xa0\x80\"",
                                   "\"\xf4\x90\x80\x80\"",
                                   "\"\xe2\x82\"",
                                   "\"\x80\"",
                                   "[1] x",
                                   "1 2",
                                   std::string("[1,\0]", 5),
                                   std::string("123\0", 4),
                                   std::string("{}\0{", 4),
                                   std::string("\"a\0\"", 4),
                                   "NaN",
                                   "Infinity",
                                   tooDeep};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        // Declining is an empty result, not an exception; the error comes from ParseJson, which
        // must still throw on the same text.
        EXPECT_FALSE(JsonParser::Parse(text).has_value());
        EXPECT_THROW(Engine::ParseJson(text), Json::parse_error);
    }
    // Declined though well-formed: the library's parser reads them (or refuses them) as before.
    EXPECT_FALSE(JsonParser::Parse("1e400").has_value());
    // 1e400 is well-formed but exceeds the largest double, about 1.8e308, so the error expected is
    // JsonReadError and not the parse_error asked for above.
    EXPECT_THROW(Engine::ParseJson("1e400"), Engine::JsonReadError);
    const std::string withMark = "\xef\xbb\xbf{\"a\":1}";
    EXPECT_EQ(Engine::ParseJson(withMark), Json::parse(withMark));
    // The printed texts are compared because == would accept an integer 0 for a double 0.0, while
    // dump writes them differently.
    EXPECT_EQ(Engine::ParseJson("1e-400").dump(), Json::parse("1e-400").dump());
    const std::string deepest = std::string(256, '[') + std::string(256, ']');
    ExpectTaken(deepest);
}

// Every JSON file the game and the tests ship is taken, and read as the library reads it.
TEST(JsonParser, ReadsEveryShippedJsonFileAsTheLibraryDoes) {
    int files = 0;
    for (const char* folder : {"resources", "tests"}) {
        const auto root = std::filesystem::path(TOLV_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The library decides which files count, ahead of ExpectTaken, which would fail on a
            // text the library refuses. An empty file gives an empty text and is skipped here too.
            const std::optional<Json> library = LibraryParse(text.str());
            if (!library) {
                continue; // a fixture of bad JSON: declined above
            }
            SCOPED_TRACE(entry.path().string());
            ExpectTaken(text.str());
            ++files;
        }
    }
    // Without a lower bound the test would pass having compared nothing, for instance if the
    // folders held no .json files.
    EXPECT_GT(files, 20);
}

// Random documents (texts, numbers of every kind and bit pattern, nesting), written compact and
// indented; then the same texts damaged at random, where the quick parser may decline but must
// never take a text the library refuses, nor read one differently.
TEST(JsonParser, AgreesWithTheLibraryOnRandomDocumentsAndDamagedTexts) {
    std::mt19937_64 random(27);
    // Each piece is a whole UTF-8 character or plain ASCII, so any joining of them is valid UTF-8;
    // dump throws on text that is not.
    const std::vector<std::string> pieces = {"a",  "id",       "\"",           "\\",
                                             "/",  "\x01",     "\x1f",         "\x7f",
                                             "\n", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8f\xb0",
                                             " ",  "value"};
    const auto text = [&] {
        std::string made;
        const auto length = random() % 6;
        for (std::uint64_t i = 0; i < length; ++i) {
            made += pieces[random() % pieces.size()];
        }
        return made;
    };
    const auto number = [&]() -> Json {
        switch (random() % 4) {
        case 0:
            // A value of zero or more is held as signed here but reads back from text as unsigned.
            // That does no harm, as the test compares two parses of the text and not the parse
            // with this document.
            return Json(static_cast<std::int64_t>(random()));
        case 1:
            return Json(random());
        case 2: {
            // One pattern in 2048 has all exponent bits set and is an infinity or NaN, which dump
            // would write as null; 0.5 stands in so that a number is still written.
            const double value = std::bit_cast<double>(random());
            return std::isfinite(value) ? Json(value) : Json(0.5);
        }
        default:
            // Multiples of 1/64 are exact and print with at most six fraction digits: 100 / 64
            // gives 1.5625.
            return Json(static_cast<double>(static_cast<std::int32_t>(random())) / 64.0);
        }
    };
    std::function<Json(int)> value = [&](int depth) -> Json {
        // Kinds 4 to 6 are the containers. From depth 4 on only kinds 0 to 3 can be drawn, which
        // ends the recursion with at most four containers around a value.
        const auto kind = random() % (depth < 4 ? 7 : 4);
        switch (kind) {
        case 0:
            return Json(nullptr);
        case 1:
            return Json(random() % 2 == 0);
        case 2:
            return number();
        case 3:
            return Json(text());
        case 4:
        case 5: {
            Json object = Json::object();
            const auto members = random() % 5;
            for (std::uint64_t i = 0; i < members; ++i) {
                // Names can be empty or repeat; a repeat overwrites the earlier value, so the
                // object may end up with fewer members than were drawn.
                object[text()] = value(depth + 1);
            }
            return object;
        }
        default: {
            Json array = Json::array();
            const auto items = random() % 5;
            for (std::uint64_t i = 0; i < items; ++i) {
                array.push_back(value(depth + 1));
            }
            return array;
        }
        }
    };
    // Edits put in single bytes, so the parts of a multi-byte character listed here can land alone
    // and make the text invalid UTF-8.
    const std::string damage = "{}[],:\"\\0123456789.eE+-tfn \x01\xc3\xa9\x80";
    for (int round = 0; round < 2000; ++round) {
        const Json document = value(0);
        for (const std::string& written : {document.dump(), document.dump(2)}) {
            ExpectTaken(written);
            std::string damaged = written;
            for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
                // The position may equal the size, so an insertion can append; erasing and
                // replacing leave the text alone there. The + 1 also keeps the divisor above zero
                // once edits have emptied a short text such as 5.
                const std::size_t at = random() % (damaged.size() + 1);
                const char c = damage[random() % damage.size()];
                switch (random() % 3) {
                case 0:
                    damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                case 1:
                    if (at < damaged.size()) {
                        damaged.erase(at, 1);
                    }
                    break;
                default:
                    if (at < damaged.size()) {
                        damaged[at] = c;
                    }
                }
            }
            const std::optional<Json> quick = JsonParser::Parse(damaged);
            if (quick) {
                const std::optional<Json> library = LibraryParse(damaged);
                // A damaged text can still be valid, as when 12 loses a digit, so both the
                // library's acceptance and the same document are asked for. ASSERT stops the test
                // before the next line dereferences an empty result.
                ASSERT_TRUE(library.has_value()) << "took bad JSON: " << damaged;
                ASSERT_TRUE(SameDocument(*quick, *library)) << damaged;
            }
        }
    }
}

} // namespace
