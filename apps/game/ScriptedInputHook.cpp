/*
 * Connects the shared input layer to the frame driver and then feeds it from a script file, from
 * window events, or from both.
 */
#include "apps/game/ScriptedInputHook.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Window.h"

namespace Tolv::Game {

ScriptedInputHook::ScriptedInputHook(const std::string& inputFile, Engine::FrameDriver& driver)
    : file(inputFile) {
    Engine::Input& input = Engine::Input::Instance();
    input.Connect(driver);
    if (!file.empty()) {
        input.Play(Engine::ScriptedInput::LoadFile(file));
    }
}

void ScriptedInputHook::AttachWindow(const Engine::Window& window) {
    Engine::Input& input = Engine::Input::Instance();
    // The mapping holds the window by reference, so the window must outlive the subscription kept
    // in `windowMap`.
    windowMap = input.SetWindowToScreen(
        [&window](Engine::Vector2 point) { return window.WindowToScreen(point); });
    input.SetMousePresent(true);
    input.ReadScreenDpi(0);
}

void ScriptedInputHook::OnPlatformEvent(const SDL_Event& event) {
    Engine::Input::Instance().HandleSdlEvent(event);
}

} // namespace Tolv::Game
