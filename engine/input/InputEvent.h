#pragma once
// One raw input event as the platform (SDL) or an input script delivers it. The input layer
// queues them and applies them at the start of the next frame it reads.

#include <string>
#include <utility>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct InputEvent {
    enum class Kind {
        TouchDown,   ///< id, position
        TouchMove,   ///< id, position
        TouchUp,     ///< id, position
        TouchCancel, ///< id, position
        MouseMove,   ///< position
        MouseDown,   ///< id = button (0 left, 1 right, 2 middle), position
        MouseUp,     ///< id = button, position
        Scroll,      ///< position = wheel delta (y > 0: away from the user)
        KeyDown,     ///< key
        KeyUp,       ///< key
        Text,        ///< text (UTF-8)
        Focus,       ///< value: the window has the focus
        Pause,       ///< value: the window is minimised or hidden
        Quit,
    };

    Kind kind = Kind::MouseMove;
    int id = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool value = false;
    std::string text;

    bool operator==(const InputEvent&) const = default;

    static InputEvent TouchAt(Kind kind, int touchId, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.id = touchId;
        e.position = at;
        return e;
    }
    static InputEvent MouseAt(Kind kind, int button, Vector2 at) {
        return TouchAt(kind, button, at);
    }
    static InputEvent Key(Kind kind, KeyCode code) {
        InputEvent e;
        e.kind = kind;
        e.key = code;
        return e;
    }
    static InputEvent TextEntered(std::string entered) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(entered);
        return e;
    }
    static InputEvent Switch(Kind kind, bool on) {
        InputEvent e;
        e.kind = kind;
        e.value = on;
        return e;
    }
};

} // namespace Engine
