#pragma once
// The frame loop of a program built on the engine, as its command line asks: headless for a
// number of frames (or as long as the input script plays, plus one frame), or windowed until the
// window is closed; then the screenshot. The game and the map editor share it.

#include <string>

#include "apps/game/GameOptions.h"

namespace Engine {
class FrameDriver;
class Renderer;
} // namespace Engine

namespace Tolv::Game {

class ScriptedInputHook;

class FrameLoop {
public:
    FrameLoop() = delete;

    /// The program quit, or a signal asked it to.
    static bool Stopped(const Engine::FrameDriver& driver);
    /// Steps the driver until the run is over; `frameRate` paces windowed runs and sets the
    /// headless frame time unless --delta gives one.
    static void Run(const GameOptions& options, Engine::FrameDriver& driver,
                    Engine::Renderer& renderer, ScriptedInputHook& input, int frameRate);
    /// Writes --screenshot when given; false (with a message naming `program`) when it cannot.
    static bool WriteScreenshot(const GameOptions& options, const Engine::Renderer& renderer,
                                const std::string& program);
};

} // namespace Tolv::Game
