/*
 * Runs CompositeFormat::Format over tables of formats, values and expected texts. A placeholder is
 * an index, an optional width after a comma and an optional number format after a colon. The first
 * test passes values as a vector, the second passes them directly, and the third expects
 * FormatError.
 */
#include "framework/formatting/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tolv::Framework::Utils::CompositeFormat;
using Tolv::Framework::Utils::FormatError;
using Tolv::Framework::Utils::FormatValue;

TEST(CompositeFormatTest, PlaceholdersAlignmentsAndFormats) {
    struct Case {
        const char* format;
        std::vector<FormatValue> values;
        const char* expected;
    };
    // A negative width pads on the right and a positive one on the left, so "ab" in -6 gains four
    // spaces after it; longer text is never cut. Number formats leave strings unchanged. In a
    // pattern, # drops a digit that is not needed and 0 keeps it: 1.5 gives "1.5" with 0.## but
    // "1.50" with 0.00. A value that rounds to zero loses its minus sign.
    const std::vector<Case> cases = {
        {"{0}", {42}, "42"},
        {"{0}/{1}", {3, 10}, "3/10"},
        {"{0}/{1}", {3, std::string()}, "3/"},
        {"{1} before {0}", {std::string("a"), std::string("b")}, "b before a"},
        {"{0}", {std::monostate()}, ""},
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {2.5}, "2.5"},
        {"{0}", {std::int64_t(9000000000)}, "9000000000"},
        {"[{0,-6}]", {std::string("ab")}, "[ab    ]"},
        {"[{0, -6} : cmd]", {std::string("help")}, "[help   : cmd]"},
        {"[{0,5}]", {7}, "[    7]"},
        {"[{0,-2}]", {std::string("longer")}, "[longer]"},
        {"{0:f2}", {2.5}, "2.50"},
        {"{0:F0}", {2.4f}, "2"},
        {"{0:F}", {1}, "1.00"},
        {"{0:N0}", {1234567.0}, "1,234,567"},
        {"{0:n2}", {-1234.5}, "-1,234.50"},
        {"{0:D3}", {7}, "007"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {1.239}, "1.24"},
        {"{0:0.##}", {3}, "3"},
        {"{0:0.##}", {0.004}, "0"},
        {"{0:0.00}", {1.5}, "1.50"},
        {"{0:#}", {0}, ""},
        {"{0:#,##0}", {12345}, "12,345"},
        {"{0:f2}", {std::string("text")}, "text"},
        {"{0:f2}", {-0.001}, "0.00"},
        {"{{{0}}}", {5}, "{5}"},
        {"no placeholders", {}, "no placeholders"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompositeFormat::Format(c.format, c.values), c.expected) << c.format;
    }
}

TEST(CompositeFormatTest, ValuesMayBePassedDirectly) {
    // A string literal, a float and a long all convert to FormatValue without a cast.
    EXPECT_EQ(CompositeFormat::Format("Module '{0}' not found", "Tolv.UISystem.UIControlModule"),
              "Module 'Tolv.UISystem.UIControlModule' not found");
    EXPECT_EQ(CompositeFormat::Format("{0}: {1:f2} ({2})", std::string("gold"), 2.5f, 7L),
              "gold: 2.50 (7)");
}

TEST(CompositeFormatTest, MalformedFormatsAndMissingValuesThrow) {
    const std::vector<FormatValue> one = {1};
    // One value is supplied, so "{1}" is well formed but points past the end; the others are
    // broken in their braces, index, width or format part.
    for (const char* bad : {"{1}", "{0", "{}", "{x}", "}", "{0,}", "{0:{}"}) {
        EXPECT_THROW(CompositeFormat::Format(bad, one), FormatError) << bad;
    }
}

} // namespace
