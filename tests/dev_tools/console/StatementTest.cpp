/*
 * Checks how Statement cuts a command line into tokens and how it writes a token back. Tokens keep
 * their place in the raw line, quotes included, next to the text without quotes. The constructor's
 * second argument decides whether a trailing blank opens an empty last token, which the lookup and
 * replacement cases switch on.
 */
#include "dev_tools/console/Statement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using Tolv::Dev::Console::Statement;

TEST(StatementTest, QuotedTextsKeepTheirBlanksAndLoseTheirQuotes) {
    const Statement line(R"(generic "Big title" "some long text" OK)", false);
    ASSERT_EQ(line.Length(), 4);
    EXPECT_EQ(line.Instruction(), "generic");
    EXPECT_THAT(line.Arguments(), ElementsAre("Big title", "some long text", "OK"));
    EXPECT_EQ(line.Item(1).Raw(), "\"Big title\"");
    // The raw token starts at its quote, after the seven letters of "generic" and a blank; its
    // length is nine characters plus two quotes.
    EXPECT_EQ(line.Item(1).StartIndex, 8);
    EXPECT_EQ(line.Item(1).Length, 11);
    EXPECT_EQ(line.Item(3).TokenIndex, 3);
    EXPECT_TRUE(line.Item(2).IsDoubleQuoted());
    EXPECT_FALSE(line.Item(3).IsDoubleQuoted());
}

TEST(StatementTest, OddQuotesAndBlankLines) {
    struct Case {
        const char* line;
        std::vector<std::string> texts;
    };
    for (const Case& c : {
             Case{"\"abc", {"abc"}},               // an unmatched quote is part of a plain run
             Case{"say \"\" x", {"say", "", "x"}}, // empty quotes: an empty text
             Case{"   ", {}},
             Case{"", {}},
             Case{"a\t b", {"a", "b"}},
         }) {
        const Statement statement(c.line, false);
        std::vector<std::string> texts;
        for (const auto& token : statement.Tokens()) {
            texts.push_back(token.Text());
        }
        EXPECT_EQ(texts, c.texts) << c.line;
    }
    // Counts as quoted although the closing quote is missing.
    EXPECT_TRUE(Statement("\"abc", false).Item(0).IsDoubleQuoted());
}

TEST(StatementTest, ATrailingBlankGivesAnEmptyTokenOnlyWhenAsked) {
    const Statement edited("help ", true);
    ASSERT_EQ(edited.Length(), 2);
    EXPECT_EQ(edited.Item(0).StartIndex, 0);
    EXPECT_EQ(edited.Item(0).Length, 4);
    EXPECT_EQ(edited.Item(1).Text(), "");
    EXPECT_EQ(edited.Item(1).StartIndex, 5);
    EXPECT_EQ(edited.Item(1).Length, 0);
    EXPECT_EQ(edited.GetTokenAt(4)->TokenIndex, 1) << "a caret at the end stands on it";
    EXPECT_EQ(Statement("help ", false).Length(), 1);
}

TEST(StatementTest, TokenAtAPosition) {
    const Statement line("add_currency  gold 10", true);
    EXPECT_EQ(Statement("", true).GetTokenAt(0), nullptr);
    struct Case {
        int at;
        int token;
    };
    // The line has add_currency at 0 to 11, gold at 14 to 17 and 10 at 19 to 20. A negative
    // position gives the first token; a blank between tokens (12, 13) or a position past the end
    // (40) gives the last one, not the nearest.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{11, 0}, Case{12, 2}, Case{13, 2},
                         Case{14, 1}, Case{17, 1}, Case{19, 2}, Case{40, 2}}) {
        EXPECT_EQ(line.GetTokenAt(c.at)->TokenIndex, c.token) << c.at;
    }
}

TEST(StatementTest, ReplacingATokenQuotesAndSpacesAsNeeded) {
    struct Case {
        const char* line;
        int index;
        const char* value;
        const char* result;
    };
    // An index past the last token, such as 3 in a line of one token, joins the value directly to
    // the text, without a blank before it.
    for (const Case& c : {
             Case{"he", 0, "help", "help "}, // the last token gets a blank
             Case{R"(generic "a b" c)", 1, "word", R"(generic "word" c)"}, // quotes stay, no blank
             Case{"print x", 1, "two words", R"(print "two words" )"},
             Case{"help ", 1, "cmdlist", "help cmdlist "}, // the empty token
             Case{"help", 3, "cmdlist", "helpcmdlist "},   // past the end: appended
         }) {
        Statement statement(c.line, true);
        statement.ReplaceToken(c.index, c.value);
        EXPECT_EQ(statement.Text(), c.result) << c.line;
    }
}

} // namespace
