#include "apps/game/ScriptedInputHook.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/EngineLog.h"

namespace Tolv::Game {

ScriptedInputHook::ScriptedInputHook(const std::string& inputFile, Engine::FrameDriver& /*driver*/)
    : file(inputFile) {
    if (file.empty()) {
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error("the input file " + file + " does not exist");
    }
    // The scripted-input reader of the input layer takes the file and the driver here.
    Engine::EngineLog::LogWarning("Scripted input " + file +
                                  " is not played: this build has no input layer yet");
}

void ScriptedInputHook::OnPlatformEvent(const SDL_Event& /*event*/) {
    // The input layer turns mouse, touch and key events into fingers and keys here.
}

} // namespace Tolv::Game
