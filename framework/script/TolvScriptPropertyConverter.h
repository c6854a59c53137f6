#pragma once
// The reading rule of TolvScriptProperty members: a value whose text, trimmed, begins with
// "Func#" is a reference to a nested call; anything else is read as a literal. While a function
// is populated, the nested calls parsed out of its parameter text are handed to the properties
// that refer to them (the linking step of parsing).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/script/AbstractTolvScriptFunction.h"

namespace Tolv::Framework::Utils::TolvScript {

class TolvScriptPropertyConverter {
public:
    using NestedFunctions =
        std::unordered_map<std::string, std::unique_ptr<AbstractTolvScriptFunction>>;

    // Makes `nested` the calls that properties read in this scope link to (scopes nest).
    class LinkScope {
    public:
        explicit LinkScope(NestedFunctions& nested);
        ~LinkScope();
        LinkScope(const LinkScope&) = delete;
        LinkScope& operator=(const LinkScope&) = delete;

    private:
        NestedFunctions* previous;
    };

    static bool IsFunctionKey(std::string_view text);
    // The nested call stored under the key in the current scope, taken out of it; null when there
    // is none.
    static std::unique_ptr<AbstractTolvScriptFunction> TakeNestedFunction(const std::string& key);
};

} // namespace Tolv::Framework::Utils::TolvScript
