#pragma once
// Where the game hands its input to the input layer: the scripted input file of --input (fingers
// and keys played back frame by frame) and, windowed, the platform's events. Until the input layer
// is part of the build, a given file is checked for existence and reported as not played.

#include <string>

union SDL_Event; // NOLINT: the platform library's own declaration

namespace Engine {
class FrameDriver;
}

namespace Tolv::Game {

class ScriptedInputHook {
public:
    /// `inputFile` may be empty (no scripted input).
    ScriptedInputHook(const std::string& inputFile, Engine::FrameDriver& driver);

    /// One platform event of a windowed run.
    void OnPlatformEvent(const SDL_Event& event);

    bool HasScript() const { return !file.empty(); }

private:
    std::string file;
};

} // namespace Tolv::Game
