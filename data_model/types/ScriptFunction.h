#pragma once
// Script functions parsed from configuration texts (reward scripts, offer conditions, trait
// triggers and effects). A component owns its functions; copies of a component share them.

#include <memory>

#include "framework/script/AbstractTolvScriptFunction.h"

namespace DataModel {

using ScriptFunction =
    std::shared_ptr<Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction>;

} // namespace DataModel
