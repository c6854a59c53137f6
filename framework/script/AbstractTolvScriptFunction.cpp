/*
 * Names script functions by their runtime class and fills their parameters from JSON through a
 * function pointer.
 */
#include "framework/script/AbstractTolvScriptFunction.h"

#include <typeinfo>

namespace Tolv::Framework::Utils::TolvScript {

std::string AbstractTolvScriptFunction::ToString() const {
    return TypeName(typeid(*this));
}

void AbstractTolvScriptFunction::Populate(const std::string& parameters) {
    const auto json = Engine::ParseJson(parameters);
    // Without a field filler the text is still parsed but no field changes.
    if (populateFields) {
        populateFields(*this, json);
    }
}

} // namespace Tolv::Framework::Utils::TolvScript
