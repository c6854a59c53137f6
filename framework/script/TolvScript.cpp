#include "framework/script/TolvScript.h"

#include <unordered_map>

#include "engine/random/Guid.h"
#include "framework/script/TolvScriptException.h"
#include "framework/script/TolvScriptPropertyConverter.h"

namespace Tolv::Framework::Utils::TolvScript {

namespace {

std::unordered_map<std::string, FunctionType>& Functions() {
    static std::unordered_map<std::string, FunctionType> functions;
    return functions;
}

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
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
        while (open < text.size() && IsWordCharacter(text[open])) {
            ++open;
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
    std::string name;
    std::string parameters;
    if (const auto match = FindCall(text)) {
        name = std::string(text.substr(match->nameStart, match->nameLength));
        parameters = std::string(text.substr(match->parametersStart, match->parametersLength));
    }

    // Nested calls, innermost first, each replaced by a quoted key that no call pattern matches.
    TolvScriptPropertyConverter::NestedFunctions nested;
    while (const auto call = FindCall(parameters)) {
        auto function =
            ParseFunction(std::string_view(parameters).substr(call->start, call->length));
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
