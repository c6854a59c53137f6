/*
 * Reads the text once per run, so a call nested in it runs once per logged line.
 */
#include "framework/script/PrintTolvScriptFunction.h"

#include "engine/core/EngineLog.h"

using namespace Tolv::Framework::Utils::TolvScript;

ScriptResult PrintTolvScriptFunction::Execute(FunctionData* functionData) {
    Engine::EngineLog::Log(text.GetValue(functionData));
    return ScriptResult(static_cast<const TolvScriptProperty<std::string>*>(&text));
}
