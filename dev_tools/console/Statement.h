#pragma once
// A line of console input split into tokens: a double-quoted run ("two words") or a run of
// non-blank characters. The view parses with a trailing empty token after a final blank, so a
// caret after a blank stands on a new, empty argument; running a line parses without it.

#include <string>
#include <string_view>
#include <vector>

namespace Tolv::Dev::Console {

class Token {
public:
    Token(std::string matched, int start, int tokenIndex);

    /// The characters matched, quotes included.
    const std::string& Raw() const { return text; }
    /// The text without the double quotes at either end (inner quotes stay).
    std::string Text() const;
    /// Begins or ends with a double quote.
    bool IsDoubleQuoted() const;

    int StartIndex = 0;
    int Length = 0;
    int TokenIndex = 0;

private:
    std::string text;
};

class Statement {
public:
    Statement(std::string text, bool addTokenIfHasSpaceAtTheEnd);

    const std::string& Text() const { return text; }
    /// Replaces the line without parsing it again (RefreshTokens or ReplaceToken do).
    void SetText(std::string value) { text = std::move(value); }

    void RefreshTokens();
    /// The token at a character position: the first one for 0 or less, the one containing it,
    /// else the last one; null without tokens.
    const Token* GetTokenAt(int charIndex) const;
    /// Puts `newValue` in place of token `index` (quoted when the old token was or when it holds a
    /// blank; a blank after it when it was the last token), or appends it and a blank past the
    /// last token; then parses again.
    void ReplaceToken(int index, const std::string& newValue);

    int Length() const { return static_cast<int>(tokens.size()); }
    const Token& Item(int index) const { return tokens.at(static_cast<std::size_t>(index)); }
    const std::vector<Token>& Tokens() const { return tokens; }
    /// The text of token 0 ("" without tokens).
    std::string Instruction() const;
    /// The texts of tokens 1 to the end, without quotes.
    std::vector<std::string> Arguments() const;

private:
    std::string text;
    std::vector<Token> tokens;
    bool addTokenIfHasSpaceAtTheEnd;
};

} // namespace Tolv::Dev::Console
