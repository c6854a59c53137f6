#pragma once
// The desktop window of windowed runs: resizable, portrait, showing the renderer's screen scaled
// to fit with bars around it (composed into the window's own pixels), and the source of the
// platform's events.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

union SDL_Event;   // NOLINT: the platform library's own declaration
struct SDL_Window; // NOLINT

namespace Engine {

class Window {
public:
    /// Opens a window sized to fit the desktop with the screen's aspect; throws
    /// std::runtime_error when no window can be opened.
    Window(const std::string& title, int screenWidth, int screenHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the screen, scaled to fit the window's current size.
    void Present(const PixelBuffer& screen);

    /// Hands every pending platform event to `handler`; false once the window was asked to close.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handler = {});

    /// A point in window pixels (top-left origin, as platform events give them) as a screen point
    /// (screen pixels from the bottom left), through the current scaling.
    Vector2 WindowToScreen(Vector2 windowPoint) const;
    /// The window's size in window pixels.
    Vector2 WindowSize() const;
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    std::vector<std::uint32_t> staging; // for windows whose pixels are laid out otherwise
    int screenWidth;
    int screenHeight;
    bool closeRequested = false;
};

} // namespace Engine
