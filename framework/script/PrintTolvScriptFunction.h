#pragma once
// "Print": writes its text to the engine log as an information line, whatever the Dbg switch
// says. Its result is its own `text` parameter (a pointer to it), not the text read.

#include <string>

#include "framework/script/AbstractTolvScriptFunction.h"
#include "framework/script/TolvScriptProperty.h"

class PrintTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<std::string> text;

    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;

    TOLV_FIELDS(PrintTolvScriptFunction, TOLV_FIELD(text))
};
