/*
 * Looks a type up in one table shared by the whole program and, on a miss, builds a dotted name
 * from the compiler's own type name. That built name is not stored, so a later Register still
 * takes effect.
 */
#include "ui_framework/manager/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Tolv::UISystem {

namespace {

std::unordered_map<std::type_index, std::string>& Table() {
    static std::unordered_map<std::type_index, std::string> table;
    return table;
}

std::string Demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    std::string dotted;
    dotted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Turns "A::B" into "A.B"; a single colon is kept.
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += text[i];
        }
    }
    return dotted;
}

} // namespace

void TypeNames::Register(std::type_index type, std::string fullName) {
    Table()[type] = std::move(fullName);
}

std::string TypeNames::FullName(std::type_index type) {
    const auto found = Table().find(type);
    return found != Table().end() ? found->second : Demangled(type.name());
}

} // namespace Tolv::UISystem
