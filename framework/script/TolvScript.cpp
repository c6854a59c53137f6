#include "framework/script/TolvScript.h"

#include <locale.h>
#include <unordered_map>
#include <wctype.h>

#include "engine/random/Guid.h"
#include "framework/script/TolvScriptException.h"
#include "framework/script/TolvScriptPropertyConverter.h"

namespace Tolv::Framework::Utils::TolvScript {

namespace {

std::unordered_map<std::string, FunctionType>& Functions() {
    static std::unordered_map<std::string, FunctionType> functions;
    return functions;
}

// The code point of the UTF-8 sequence at `pos` and its length in bytes; length 0 for bytes that
// are not a well-formed sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (pos + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {0, 0};
    }
    return {code, length};
}

// Letters and digits of every script, by the C library's Unicode classification.
bool IsLetterOrDigit(char32_t code) {
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (unicode == locale_t{}) {
        return true; // no classification available: take any character beyond ASCII
    }
    return ::iswalnum_l(static_cast<wint_t>(code), unicode) != 0;
}

// Combining marks (which letters of decomposed text carry) and connector punctuation: word
// characters too, though the C library does not class them as letters.
bool IsMarkOrConnector(char32_t code) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range ranges[] = {
        {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x203F, 0x2040}, {0x2054, 0x2054},
        {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}, {0xFE33, 0xFE34}, {0xFE4D, 0xFE4F}, {0xFF3F, 0xFF3F},
    };
    for (const Range& range : ranges) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

// The length in bytes of the word character at `pos` (a letter or digit of any script, a
// combining mark or connector punctuation such as "_"), 0 when there is none.
std::size_t WordCharacterLength(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
        return 1;
    }
    const auto [code, length] = DecodeUtf8(text, pos);
    if (length <= 1) {
        return 0;
    }
    return IsLetterOrDigit(code) || IsMarkOrConnector(code) ? length : 0;
}

} // namespace

void TolvScript::AddFunction(const std::string& functionId, const FunctionType& functionType) {
    Functions().try_emplace(functionId, functionType);
}

bool TolvScript::IsRegistered(const std::string& functionId) {
    return Functions().contains(functionId);
}

void TolvScript::ClearFunctions() {
    Functions().clear();
}

std::optional<CallMatch> TolvScript::FindCall(std::string_view text, std::size_t from) {
    for (std::size_t hash = from; hash < text.size(); ++hash) {
        if (text[hash] != '#') {
            continue;
        }
        std::size_t open = hash + 1;
        while (open < text.size()) {
            const std::size_t length = WordCharacterLength(text, open);
            if (length == 0) {
                break;
            }
            open += length;
        }
        if (open == hash + 1 || open >= text.size() || text[open] != '(') {
            continue;
        }
        int depth = 0;
        std::size_t close = open + 1;
        for (; close < text.size(); ++close) {
            if (text[close] == '(') {
                ++depth;
            } else if (text[close] == ')') {
                if (depth == 0) {
                    break;
                }
                --depth;
            }
        }
        if (close >= text.size()) {
            continue; // never closes: no call at this hash sign
        }
        CallMatch match;
        match.start = hash;
        match.length = close + 1 - hash;
        match.nameStart = hash + 1;
        match.nameLength = open - hash - 1;
        match.parametersStart = open + 1;
        match.parametersLength = close - open - 1;
        return match;
    }
    return std::nullopt;
}

std::vector<std::unique_ptr<AbstractTolvScriptFunction>>
TolvScript::ParseFunctions(std::string_view text) {
    std::vector<std::unique_ptr<AbstractTolvScriptFunction>> functions;
    std::size_t from = 0;
    while (const auto match = FindCall(text, from)) {
        functions.push_back(ParseFunction(text.substr(match->start, match->length)));
        from = match->start + match->length;
    }
    return functions;
}

std::unique_ptr<AbstractTolvScriptFunction> TolvScript::ParseFunction(std::string_view text) {
    return ParseFunction(text, 0);
}

std::unique_ptr<AbstractTolvScriptFunction> TolvScript::ParseFunction(std::string_view text,
                                                                      std::size_t depth) {
    if (depth > Constants::MAX_CALL_DEPTH) {
        throw TolvScriptException("Calls are nested more than " +
                                  std::to_string(Constants::MAX_CALL_DEPTH) + " levels deep");
    }
    std::string name;
    std::string parameters;
    if (const auto match = FindCall(text)) {
        name = std::string(text.substr(match->nameStart, match->nameLength));
        parameters = std::string(text.substr(match->parametersStart, match->parametersLength));
    }

    // Nested calls, innermost first, each replaced by a quoted key that no call pattern matches.
    TolvScriptPropertyConverter::NestedFunctions nested;
    while (const auto call = FindCall(parameters)) {
        auto function = ParseFunction(
            std::string_view(parameters).substr(call->start, call->length), depth + 1);
        const std::string key = "Func#" + Engine::Guid::NewGuidText();
        nested.emplace(key, std::move(function));
        parameters.replace(call->start, call->length, "\"" + key + "\"");
    }

    // Properties read while populating take their nested functions out of `nested`.
    TolvScriptPropertyConverter::LinkScope scope(nested);
    return CreateFunction(name, parameters);
}

std::unique_ptr<AbstractTolvScriptFunction>
TolvScript::CreateFunction(const std::string& id, const std::string& parametersString) {
    const auto it = Functions().find(id);
    if (it == Functions().end()) {
        throw TolvScriptException("Function " + id + " is not registered!");
    }
    auto function = it->second.create();
    function->Populate("{" + parametersString + "}");
    return function;
}

} // namespace Tolv::Framework::Utils::TolvScript
