/*
 * Links nested calls to the properties that refer to them: a scope publishes its map through a
 * per-thread pointer, and property reads take functions out by key.
 */
#include "framework/script/TolvScriptPropertyConverter.h"

namespace Tolv::Framework::Utils::TolvScript {

namespace {

// Parsing runs on the main thread only; thread_local keeps stray parses on other threads apart.
thread_local TolvScriptPropertyConverter::NestedFunctions* currentNested = nullptr;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

TolvScriptPropertyConverter::LinkScope::LinkScope(NestedFunctions& nested)
    : previous(currentNested) {
    // Only the address is kept, so the map must outlive the scope.
    currentNested = &nested;
}

TolvScriptPropertyConverter::LinkScope::~LinkScope() {
    // Brings back the enclosing scope's map, or null after the outermost one.
    currentNested = previous;
}

bool TolvScriptPropertyConverter::IsFunctionKey(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    return text.substr(start).starts_with("Func#");
}

std::unique_ptr<AbstractTolvScriptFunction>
TolvScriptPropertyConverter::TakeNestedFunction(const std::string& key) {
    if (!currentNested) {
        return nullptr;
    }
    const auto it = currentNested->find(key);
    if (it == currentNested->end()) {
        return nullptr;
    }
    // Moved out before the erase destroys the entry; a second take of the same key gives null.
    auto function = std::move(it->second);
    currentNested->erase(it);
    return function;
}

} // namespace Tolv::Framework::Utils::TolvScript
