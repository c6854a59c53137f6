#pragma once
// Where the game hands its input to the input layer: the scripted input file of --input (fingers
// and keys played back frame by frame from the first frame on) and, windowed, the platform's
// events, with the window's mapping from its pixels to the screen's.

#include <string>

#include "engine/core/Subscription.h"

union SDL_Event; // NOLINT: the platform library's own declaration

namespace Engine {
class FrameDriver;
class Window;
} // namespace Engine

namespace Tolv::Game {

class ScriptedInputHook {
public:
    /// `inputFile` may be empty (no scripted input). A file that cannot be read, or holds a line
    /// that is not a valid record, throws (Engine::ScriptedInputError) naming the file and line.
    ScriptedInputHook(const std::string& inputFile, Engine::FrameDriver& driver);

    /// Windowed runs: pointer and touch positions go through the window's scaling, a mouse is
    /// present and the dpi is the display's.
    void AttachWindow(const Engine::Window& window);

    /// One platform event of a windowed run.
    void OnPlatformEvent(const SDL_Event& event);

    bool HasScript() const { return !file.empty(); }

private:
    std::string file;
    Engine::Subscription windowMap;
};

} // namespace Tolv::Game
