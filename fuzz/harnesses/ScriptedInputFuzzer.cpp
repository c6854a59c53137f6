// Scripted input: any text read as an input script either becomes a script or fails with the
// reader's own error naming the file and line; a script read writes out and reads back the same.

#include <cstdint>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::ScriptedInput script;
    try {
        script = Engine::ScriptedInput::Parse(Tolv::Fuzz::AsText(data, size), "fuzz.jsonl");
    } catch (const Engine::ScriptedInputError& error) {
        Tolv::Fuzz::Require(std::string(error.what()).starts_with("fuzz.jsonl:"),
                            "an error names the file and line", error.what());
        return 0;
    }
    const std::string written = script.ToJsonLines();
    const auto again = Engine::ScriptedInput::Parse(written, "written.jsonl");
    Tolv::Fuzz::Require(again.ToJsonLines() == written, "a script read writes back the same",
                        written);
    return 0;
}
