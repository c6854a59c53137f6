#pragma once
// Turns SDL events into the input layer's raw events: window pixels (origin top left) become
// screen pixels with the origin at the bottom left, SDL's touch ids become small touch ids (the
// lowest free one), and mouse events that SDL makes up from touches are dropped (the touches
// arrive themselves).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

class SdlInputTranslator {
public:
    std::optional<InputEvent> Translate(const SDL_Event& event);

    /// SDL's key code as a key (None for keys the program does not read).
    static KeyCode KeyFromSdl(std::int32_t sdlKeycode);
    /// The dpi of the display showing the window; 0 when SDL cannot tell.
    static float DisplayDpi(SDL_Window* window);

private:
    struct TouchSlot {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int id = 0;
    };

    // The small id of a touch: its slot while it lives, a new lowest free one when it begins.
    std::optional<int> TouchId(std::int64_t device, std::int64_t finger, bool begin, bool end);

    std::vector<TouchSlot> slots;
};

} // namespace Engine
