#pragma once
// The script functions every configuration may call, registered as the game does at start-up.

#include "framework/script/PrintTolvScriptFunction.h"
#include "framework/script/RandomNumberTolvScriptFunction.h"
#include "framework/script/TolvScript.h"
#include "framework/script/WeightedRandomTolvScriptFunction.h"

namespace Tolv::Fuzz {

inline void RegisterBuiltInScripts() {
    using namespace Tolv::Framework::Utils::TolvScript;
    TolvScript::AddFunction<PrintTolvScriptFunction>("Print");
    TolvScript::AddFunction<RandomNumberTolvScriptFunction>("RandomNumber");
    TolvScript::AddFunction<WeightedRandomTolvScriptFunction>("WeightedRandom");
}

} // namespace Tolv::Fuzz
