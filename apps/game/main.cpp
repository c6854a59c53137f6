// The game program: windowed at 60 frames a second, or headless for a fixed number of frames.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/game/FrameLoop.h"
#include "apps/game/GameOptions.h"
#include "apps/game/ProgramStart.h"
#include "apps/game/QuitSignals.h"
#include "apps/game/ScriptedInputHook.h"
#include "apps/game/TestScene.h"
#include "dev_tools/console/GameConsole.h"
#include "dev_tools/snapshot/GameSnapshot.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "startup/init/Init.h"
#include "startup/init/StartupComponents.h"

namespace {

using Tolv::Game::FrameLoop;
using Tolv::Game::GameOptions;
using Tolv::Game::ProgramStart;
using Tolv::Game::QuitSignals;

constexpr int DEFAULT_FRAME_RATE = 60;
// The first scene: its Init component starts the game.
constexpr const char* FIRST_SCENE = "Startup";

int Run(const GameOptions& options) {
    ProgramStart::Prepare(options);
    QuitSignals::Install();
    // Warnings and worse reach the terminal; the console and the snapshot tool read the log hub.
    Engine::Subscription printer = Engine::EngineLog::Subscribe([](const Engine::LogEntry& entry) {
        if (entry.level != Engine::LogLevel::Log) {
            std::cerr << "[" << Engine::ToString(entry.level) << "] " << entry.message << '\n';
        }
    });

    Engine::FrameDriver driver;
    if (options.headless) {
        // Stepped real time keeps headless runs the same from run to run, start-up included.
        driver.GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
    }
    Engine::Renderer::Settings settings;
    settings.windowed = !options.headless;
    std::unique_ptr<Engine::Renderer> renderer;
    try {
        renderer = std::make_unique<Engine::Renderer>(settings);
    } catch (const std::exception& e) {
        std::cerr << "tolv_town: " << e.what()
                  << " (run with --headless where there is no display)\n";
        return 1;
    }
    renderer->Attach(driver);
    StartupComponents::Register();
    Tolv::Game::ScriptedInputHook input(options.inputFile, driver);
    if (const Engine::Window* window = renderer->GetWindow()) {
        input.AttachWindow(*window);
    }

    if (options.dev) {
        // Before the first scene, so the snapshot's log holds the whole start.
        Tolv::Dev::Snapshot::GameSnapshot::Start();
    }
    if (options.testScene) {
        Tolv::Game::TestScene::Build();
    } else {
        Engine::SceneLoader::LoadScene(FIRST_SCENE, Engine::LoadSceneMode::Single);
    }
    if (options.dev) {
        // Developer runs only: the console's cheats never reach players.
        Tolv::Dev::Console::GameConsole::Start();
    }

    const int frameRate = Engine::Application::TargetFrameRate() > 0
                              ? Engine::Application::TargetFrameRate()
                              : DEFAULT_FRAME_RATE;
    FrameLoop::Run(options, driver, *renderer, input, frameRate);
    const int result = FrameLoop::WriteScreenshot(options, *renderer, "tolv_town") ? 0 : 1;
    driver.Quit();
    // The game saves and its services go while the driver and the renderer still stand.
    Init::Shutdown();
    Tolv::Dev::Console::GameConsole::Stop();
    Tolv::Dev::Snapshot::GameSnapshot::Stop();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    GameOptions options;
    try {
        options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "tolv_town: " << e.what() << '\n' << GameOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << GameOptions::Usage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "tolv_town: " << e.what() << '\n';
        return 1;
    }
}
