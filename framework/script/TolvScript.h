#pragma once
// The call language of the configuration data. A script text holds calls
//   #Name("member": value, ...)
// whose parameter text is the members of a JSON object without braces (strict JSON: member names
// are quoted); a call may stand in place of a member's value, to any depth. Parsing turns each
// call into a function object of the class registered under its name; the objects run any
// number of times afterwards.
//
//   TolvScript::AddFunction<RandomNumberTolvScriptFunction>("RandomNumber");
//   auto function = TolvScript::ParseFunction(R"(#RandomNumber("min": 1, "max": 5))");
//   ScriptResult result = function->Execute(&functionData);
//
// Unregistered names throw TolvScriptException "Function <name> is not registered!", as do calls
// nested more than Constants::MAX_CALL_DEPTH levels deep; parameter text that is not JSON once
// nested calls are replaced (or nests more deeply than Engine::ParseJson allows) throws the JSON
// parser's error. Names are word characters of any script ("#Größe(...)"), in UTF-8.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/FieldTable.h"
#include "framework/script/AbstractTolvScriptFunction.h"

namespace Tolv::Framework::Utils::TolvScript {

// How to make a function class by name.
struct FunctionType {
    using Factory = std::unique_ptr<AbstractTolvScriptFunction> (*)();
    Factory create = nullptr;
    std::string name;

    template <class F>
    static FunctionType Of();
};

// One call found in a text: offsets into the searched text.
struct CallMatch {
    std::size_t start = 0;  // the hash sign
    std::size_t length = 0; // through the closing parenthesis
    std::size_t nameStart = 0;
    std::size_t nameLength = 0;
    std::size_t parametersStart = 0;
    std::size_t parametersLength = 0;
};

class TolvScript {
public:
    class Constants {
    public:
        // Calls within calls: parsing recurses once per level.
        static constexpr std::size_t MAX_CALL_DEPTH = 256;
    };

    TolvScript() = delete;

    // Registers a class under a name; a name already registered keeps its first class.
    static void AddFunction(const std::string& functionId, const FunctionType& functionType);
    template <class F>
    static void AddFunction(const std::string& functionId) {
        AddFunction(functionId, FunctionType::Of<F>());
    }
    static bool IsRegistered(const std::string& functionId);
    // Empties the registry (tests only: the game registers once at start-up).
    static void ClearFunctions();

    // One function object per top-level call, in order; none for a text without calls. Calls with
    // unbalanced parentheses are skipped.
    static std::vector<std::unique_ptr<AbstractTolvScriptFunction>>
    ParseFunctions(std::string_view text);
    // The function object of the first call; anything after it is ignored.
    static std::unique_ptr<AbstractTolvScriptFunction> ParseFunction(std::string_view text);

    // The leftmost call at or after `from`: a hash sign, a whole run of word characters, "(",
    // and the first ")" met while no parenthesis opened after it is still open. A hash sign
    // whose parentheses never close starts no call; the search goes on at the next character.
    static std::optional<CallMatch> FindCall(std::string_view text, std::size_t from = 0);

private:
    static std::unique_ptr<AbstractTolvScriptFunction> ParseFunction(std::string_view text,
                                                                     std::size_t depth);
    static std::unique_ptr<AbstractTolvScriptFunction>
    CreateFunction(const std::string& id, const std::string& parametersString);
};

template <class F>
FunctionType FunctionType::Of() {
    static_assert(std::is_base_of_v<AbstractTolvScriptFunction, F>,
                  "script functions derive from AbstractTolvScriptFunction");
    FunctionType type;
    type.name = TypeName(typeid(F));
    type.create = []() -> std::unique_ptr<AbstractTolvScriptFunction> {
        auto function = std::make_unique<F>();
        if constexpr (Engine::HasFieldTable<F>) {
            static_cast<AbstractTolvScriptFunction&>(*function).populateFields =
                [](AbstractTolvScriptFunction& self, const Engine::Json& parameters) {
                    Engine::FromJson(parameters, static_cast<F&>(self));
                };
        }
        return function;
    };
    return type;
}

} // namespace Tolv::Framework::Utils::TolvScript
