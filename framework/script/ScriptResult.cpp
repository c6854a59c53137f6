/*
 * Turns a type's mangled name into a readable one without its namespaces, for error messages and
 * text forms.
 */
#include "framework/script/ScriptResult.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Tolv::Framework::Utils::TolvScript {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw name is used; free accepts the null pointer.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces, but not the ones inside template arguments.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // Moves past each "::" outside angle brackets, so a::B<c::D> becomes B<c::D>.
            cut = i + 2;
        }
    }
    return name.substr(cut);
}

} // namespace Tolv::Framework::Utils::TolvScript
