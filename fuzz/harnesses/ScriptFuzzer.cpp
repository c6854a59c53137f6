// Script parse and run: any text parsed as script calls of the built-in functions; every call
// that parses runs, seeded and not, and lists its possible results.

#include <cstdint>
#include <exception>

#include "framework/script/FunctionData.h"
#include "framework/script/TolvScript.h"
#include "fuzz/BuiltInScripts.h"
#include "fuzz/FuzzInput.h"

using namespace Tolv::Framework::Utils::TolvScript;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Tolv::Fuzz::RegisterBuiltInScripts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::unique_ptr<AbstractTolvScriptFunction>> functions;
    try {
        functions = TolvScript::ParseFunctions(Tolv::Fuzz::AsText(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& function : functions) {
        try {
            FunctionData seeded;
            seeded.seed = 7;
            function->Execute(&seeded).ToString();
            function->Execute(nullptr).ToString();
            function->GetAllPossibleResults();
        } catch (const std::exception&) {
            // a parameter of the wrong kind, a nested call's result of another type
        }
    }
    return 0;
}
