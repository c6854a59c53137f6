#pragma once
// Turns SDL events into the input layer's raw events: window pixels (origin top left) become
// screen pixels with the origin at the bottom left (through the window's own mapping when it
// scales the screen, else one window pixel per screen pixel), SDL's touch ids become small touch
// ids (the lowest free one), and mouse events that SDL makes up from touches are dropped (the
// touches arrive themselves).

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

class SdlInputTranslator {
public:
    using WindowToScreen = std::function<Vector2(Vector2 windowPoint)>;

    std::optional<InputEvent> Translate(const SDL_Event& event);

    /// Forgets the touches under way.
    void ForgetTouches() { slots.clear(); }
    /// How window pixels map to screen pixels; empty: the window shows the screen unscaled.
    void SetWindowToScreen(WindowToScreen map) { windowToScreen = std::move(map); }

    /// SDL's key code as a key (None for keys the program does not read).
    static KeyCode KeyFromSdl(std::int32_t sdlKeycode);
    /// The dpi of the display showing the window; 0 when SDL cannot tell.
    static float DisplayDpi(SDL_Window* window);
    /// The dpi of a display by its index; 0 when SDL cannot tell.
    static float DisplayDpi(int displayIndex);

private:
    struct TouchSlot {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int id = 0;
    };

    // The small id of a touch: its slot while it lives, a new lowest free one when it begins.
    std::optional<int> TouchId(std::int64_t device, std::int64_t finger, bool begin, bool end);

    Vector2 ToScreen(Vector2 windowPoint) const;
    // A touch's window fractions in window pixels.
    static Vector2 TouchToWindow(std::uint32_t windowId, float fractionX, float fractionY);

    std::vector<TouchSlot> slots;
    WindowToScreen windowToScreen;
};

} // namespace Engine
