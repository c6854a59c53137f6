// The map editor program: the editor scene, windowed (1920 x 1080) or headless.

#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/game/FrameLoop.h"
#include "apps/game/ProgramStart.h"
#include "apps/game/QuitSignals.h"
#include "apps/game/ScriptedInputHook.h"
#include "apps/map_editor/MapEditorOptions.h"
#include "dev_tools/map_editor/MapEditor.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/DataFolder.h"

namespace {

using Tolv::MapEditorApp::MapEditorOptions;

constexpr const char* PROGRAM = "tolv_map_editor";
constexpr const char* SCENE = "MapEditor";
constexpr int FRAME_RATE = 60;
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// Returns the process exit code: 1 when the renderer cannot be created or the screenshot step
// reports failure, otherwise 0. Other exceptions pass through to main.
int Run(const MapEditorOptions& options) {
    const Tolv::Game::GameOptions& program = options.program;
    // The editor keeps its maps and preferences apart from the game's save.
    Engine::DataFolder::SetAppId("tolvtown-map-editor");
    // Comes after the app id is set, so that any use of the data folder in here already falls
    // under the editor's id.
    Tolv::Game::ProgramStart::Prepare(program);
    Tolv::Game::QuitSignals::Install();
    Engine::Subscription printer = Engine::EngineLog::Subscribe([](const Engine::LogEntry& entry) {
        if (entry.level != Engine::LogLevel::Log) {
            std::cerr << "[" << Engine::ToString(entry.level) << "] " << entry.message << '\n';
        }
    });

    Engine::FrameDriver driver;
    if (program.headless) {
        driver.GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
    }
    Engine::Renderer::Settings settings;
    settings.windowed = !program.headless;
    settings.width = WIDTH;
    settings.height = HEIGHT;
    settings.title = "Tolv Town map editor";
    std::unique_ptr<Engine::Renderer> renderer;
    // Caught here rather than in main so that the message can suggest --headless.
    try {
        renderer = std::make_unique<Engine::Renderer>(settings);
    } catch (const std::exception& e) {
        std::cerr << PROGRAM << ": " << e.what()
                  << " (run with --headless where there is no display)\n";
        return 1;
    }
    renderer->Attach(driver);
    // Registration precedes LoadScene below, so the editor's component types are known by the time
    // the scene is loaded.
    Tolv::MapEditor::MapEditorComponents::Register();
    Tolv::Game::ScriptedInputHook input(program.inputFile, driver);
    // GetWindow can return null, and then the input hook runs without a window.
    if (const Engine::Window* window = renderer->GetWindow()) {
        input.AttachWindow(*window);
    }
    // Set before the scene loads, so the choice is in place when the editor starts. The string is
    // empty when --config was not given.
    Tolv::MapEditor::MapEditor::SetConfigFile(options.configFile);
    Engine::SceneLoader::LoadScene(SCENE, Engine::LoadSceneMode::Single);

    Tolv::Game::FrameLoop::Run(program, driver, *renderer, input, FRAME_RATE);
    // Taken before Quit, while the last frame's renderer is still in use; the result is kept so
    // that the shutdown below runs even if the screenshot failed.
    const int result = Tolv::Game::FrameLoop::WriteScreenshot(program, *renderer, PROGRAM) ? 0 : 1;
    // The driver quits before the editor services are destroyed, and both steps run while the
    // driver and renderer, locals of this function, still exist.
    driver.Quit();
    Tolv::MapEditor::MapEditorServices::Destroy();
    return result;
}

} // namespace

// Exit codes: 2 for a bad command line, which also prints the usage, 1 for a failure while
// running, and 0 for --help or a normal end.
int main(int argc, char** argv) {
    MapEditorOptions options;
    try {
        options = MapEditorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << PROGRAM << ": " << e.what() << '\n' << MapEditorOptions::Usage();
        return 2;
    }
    if (options.program.help) {
        std::cout << MapEditorOptions::Usage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << PROGRAM << ": " << e.what() << '\n';
        return 1;
    }
}
