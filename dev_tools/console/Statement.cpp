/*
 * Splits a console line into tokens and edits it token by token. Each token remembers its start
 * and raw length in the line, which lets a caret position be mapped to a token and a token be
 * replaced in place. These positions hold only for the text last parsed, so ReplaceToken parses
 * again after its edit, while SetText leaves that to the caller.
 */
#include "dev_tools/console/Statement.h"

#include <cctype>

namespace Tolv::Dev::Console {

namespace {

bool IsBlank(char c) {
    // std::isspace is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Length is read from matched before text takes the string over. Members are initialised in
// declaration order, so text has to stay declared last.
Token::Token(std::string matched, int start, int tokenIndex)
    : StartIndex(start)
    , Length(static_cast<int>(matched.size()))
    , TokenIndex(tokenIndex)
    , text(std::move(matched)) {
}

std::string Token::Text() const {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && text[from] == '"') {
        ++from;
    }
    while (to > from && text[to - 1] == '"') {
        --to;
    }
    return text.substr(from, to - from);
}

bool Token::IsDoubleQuoted() const {
    // One quote is enough, so an argument still being typed, such as "ab without its closing
    // quote, counts as quoted.
    return !text.empty() && (text.front() == '"' || text.back() == '"');
}

Statement::Statement(std::string line, bool addTrailingToken)
    : text(std::move(line))
    , addTokenIfHasSpaceAtTheEnd(addTrailingToken) {
    RefreshTokens();
}

void Statement::RefreshTokens() {
    // The pattern "[^"]+"|\S+ scanned left to right: a quoted run with at least one character
    // inside when it closes, else a run of non-blanks.
    tokens.clear();
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        if (IsBlank(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            // An empty pair "" has its closing quote at at + 1 and fails this test, as does an
            // unclosed quote; both fall to the non-blank run below. So "ab cd without a closing
            // quote becomes two tokens, "ab and cd.
            if (close != std::string::npos && close > at + 1) {
                end = close + 1;
            }
        }
        if (end == at) {
            while (end < size && !IsBlank(text[end])) {
                ++end;
            }
        }
        tokens.emplace_back(text.substr(at, end - at), static_cast<int>(at),
                            static_cast<int>(tokens.size()));
        at = end;
    }
    if (addTokenIfHasSpaceAtTheEnd && !text.empty() && IsBlank(text.back())) {
        // For "help " this adds an empty token 1 that starts at 5, the end of the line.
        tokens.emplace_back(std::string(), static_cast<int>(size), static_cast<int>(tokens.size()));
    }
}

const Token* Statement::GetTokenAt(int charIndex) const {
    if (tokens.empty()) {
        return nullptr;
    }
    if (charIndex <= 0) {
        return &tokens.front();
    }
    // A position on a blank or just past the text lies in no token and gets the last one. The
    // empty trailing token has length 0, so it is reached that way too.
    for (const Token& token : tokens) {
        if (token.StartIndex <= charIndex && charIndex < token.StartIndex + token.Length) {
            return &token;
        }
    }
    return &tokens.back();
}

void Statement::ReplaceToken(int index, const std::string& newValue) {
    if (index >= 0 && index < Length()) {
        const Token& old = tokens[static_cast<std::size_t>(index)];
        std::string value = newValue;
        if (old.IsDoubleQuoted() || value.find(' ') != std::string::npos) {
            value = "\"" + value + "\"";
        }
        if (index == Length() - 1) {
            value += ' ';
        }
        // Uses the old raw length, quotes included. Replacing token 1 of "help pr" with "print"
        // gives "help print ", ready for the next argument.
        text.replace(static_cast<std::size_t>(old.StartIndex), static_cast<std::size_t>(old.Length),
                     value);
    } else {
        text += newValue + " ";
    }
    RefreshTokens();
}

std::string Statement::Instruction() const {
    return tokens.empty() ? std::string() : tokens.front().Text();
}

std::vector<std::string> Statement::Arguments() const {
    std::vector<std::string> arguments;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        arguments.push_back(tokens[i].Text());
    }
    return arguments;
}

} // namespace Tolv::Dev::Console
