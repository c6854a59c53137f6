#include "apps/game/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "apps/game/QuitSignals.h"
#include "apps/game/ScriptedInputHook.h"
#include "engine/core/FrameDriver.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace Tolv::Game {

bool FrameLoop::Stopped(const Engine::FrameDriver& driver) {
    return driver.QuitRequested() || QuitSignals::Requested();
}

void FrameLoop::Run(const GameOptions& options, Engine::FrameDriver& driver,
                    Engine::Renderer& renderer, ScriptedInputHook& input, int frameRate) {
    const double frameSeconds = 1.0 / frameRate;
    if (options.headless) {
        const double delta = options.delta.value_or(frameSeconds);
        if (options.frames) {
            for (int frame = 0; frame < *options.frames && !Stopped(driver); ++frame) {
                driver.Step(delta);
            }
        } else {
            // As long as the script plays, and one frame more to show its last step.
            driver.Step(delta);
            while (Engine::Input::Instance().IsPlaying() && !Stopped(driver)) {
                driver.Step(delta);
            }
            if (!Stopped(driver)) {
                driver.Step(delta);
            }
        }
        return;
    }
    using Steady = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(frameSeconds));
    auto last = Steady::now();
    // Frames start on a fixed schedule, a frame time apart: what waking up and polling take is
    // not lost from the rate. A frame that ends more than a frame late starts the schedule anew.
    auto deadline = last;
    int frames = 0;
    while (!Stopped(driver) && (!options.frames || frames < *options.frames)) {
        const bool open = renderer.GetWindow()->PollEvents(
            [&](const SDL_Event& event) { input.OnPlatformEvent(event); });
        if (!open) {
            driver.Quit();
            break;
        }
        const auto now = Steady::now();
        const double measured = std::chrono::duration<double>(now - last).count();
        last = now;
        driver.Step(options.delta.value_or(std::min(measured, 0.25)));
        ++frames;
        deadline += frameTime;
        const auto end = Steady::now();
        if (deadline + frameTime < end) {
            deadline = end;
        }
        std::this_thread::sleep_until(deadline);
    }
}

bool FrameLoop::WriteScreenshot(const GameOptions& options, const Engine::Renderer& renderer,
                                const std::string& program) {
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) {
        std::cerr << program << ": cannot write the screenshot " << options.screenshot << '\n';
        return false;
    }
    return true;
}

} // namespace Tolv::Game
