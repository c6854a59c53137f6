/*
 * Turns one SDL event at a time into at most one input event; whatever the program does not use
 * comes back empty. Translate picks the case by event type, and mouse and touch positions both end
 * in ToScreen, touches after TouchId has given them a small id and TouchToWindow has turned their
 * fractions into window units. The slot table is the state that carries over from event to event,
 * so finger events have to arrive in order: a touch gets its slot on finger down, keeps it through
 * motion and gives it up on finger up.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL_events.h>
#include <SDL_touch.h>
#include <SDL_video.h>

#include <algorithm>

#include "engine/display/Display.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

// Button numbers here run left 0, right 1, middle 2, which is not SDL's order (SDL puts middle
// before right), so the values are mapped one by one rather than by subtraction. Side buttons give
// nothing.
std::optional<int> MouseButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace

Vector2 SdlInputTranslator::ToScreen(Vector2 windowPoint) const {
    // A mapping that has been set replaces the flip below altogether, so it must itself return
    // points with the origin at the bottom left.
    if (windowToScreen) {
        return windowToScreen(windowPoint);
    }
    // With a screen 1080 high, a window y of 0 (top edge) becomes 1080 and a y of 1000 becomes 80.
    return {windowPoint.x, static_cast<float>(Display::ScreenHeight()) - windowPoint.y};
}

Vector2 SdlInputTranslator::TouchToWindow(std::uint32_t windowId, float fractionX,
                                          float fractionY) {
    // SDL reports touches in fractions of their window; without one (no video, tests) the
    // window is taken to be the screen.
    int w = Display::ScreenWidth();
    int h = Display::ScreenHeight();
    // Id 0 means no window, and a lookup may also find none; in both cases w and h keep the screen
    // size set above. A fraction of 0.25 in a window 800 wide gives 200.
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        SDL_GetWindowSize(window, &w, &h);
    }
    return {fractionX * static_cast<float>(w), fractionY * static_cast<float>(h)};
}

std::optional<int> SdlInputTranslator::TouchId(std::int64_t device, std::int64_t finger, bool begin,
                                               bool end) {
    // Both ids have to match, since two touch devices may use the same finger id at the same time.
    auto it = std::find_if(slots.begin(), slots.end(), [&](const TouchSlot& s) {
        return s.device == device && s.finger == finger;
    });
    // Motion or release of a finger without a slot is dropped. This happens after ForgetTouches,
    // and for fingers that were turned away at the limit.
    if (it == slots.end()) {
        if (!begin) {
            return std::nullopt;
        }
        int id = 0;
        // Tries 0, 1, 2 and so on until no slot holds the number: with ids 0 and 2 taken the new
        // touch gets 1. The slots need no particular order for this.
        while (std::any_of(slots.begin(), slots.end(),
                           [id](const TouchSlot& s) { return s.id == id; })) {
            ++id;
        }
        // Valid ids run from 0 to MAX_TOUCHES - 1. A finger beyond that is not stored, so its
        // later motion and release are ignored too, even if an id becomes free meanwhile.
        if (id >= Input::Constants::MAX_TOUCHES) {
            return std::nullopt;
        }
        slots.push_back({device, finger, id});
        return id;
    }
    // The id is copied before the erase, which invalidates the iterator. A second finger down for
    // a touch that still has a slot gets the same id again.
    const int id = it->id;
    if (end) {
        slots.erase(it);
    }
    return id;
}

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return InputEvent::MouseAt(
            Kind::MouseMove, 0,
            ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = MouseButton(event.button.button);
        // The test for an unknown button must come before the value is read in the call below.
        if (event.button.which == SDL_TOUCH_MOUSEID || !button) {
            return std::nullopt;
        }
        return InputEvent::MouseAt(
            event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, *button,
            ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        // SDL marks the wheel as flipped when the system reverses its direction; the factor undoes
        // that, so a flipped 1.5 is reported as -1.5.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputEvent e;
        e.kind = Kind::Scroll;
        // For a scroll event the position field holds the wheel amounts, not a point, so it does
        // not go through ToScreen.
        e.position = Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip;
        return e;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool begin = event.type == SDL_FINGERDOWN;
        const bool end = event.type == SDL_FINGERUP;
        // On finger up this call already frees the slot but still returns the id, so the TouchUp
        // event carries the same id as the touch's earlier events. The next finger down may reuse
        // it.
        const auto id = TouchId(event.tfinger.touchId, event.tfinger.fingerId, begin, end);
        if (!id) {
            return std::nullopt;
        }
        const Kind kind = begin ? Kind::TouchDown : end ? Kind::TouchUp : Kind::TouchMove;
        return InputEvent::TouchAt(
            kind, *id,
            ToScreen(TouchToWindow(event.tfinger.windowID, event.tfinger.x, event.tfinger.y)));
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat != 0) {
            return std::nullopt; // held keys are read from the state, not from repeats
        }
        const KeyCode key = KeyFromSdl(event.key.keysym.sym);
        if (key == KeyCode::None) {
            return std::nullopt;
        }
        return InputEvent::Key(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key);
    }
    case SDL_TEXTINPUT:
        return InputEvent::TextEntered(event.text.text);
    case SDL_WINDOWEVENT:
        // Nothing here remembers the last state sent: a window that is minimized and then hidden
        // yields Pause true twice, so receivers must accept repeats.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return InputEvent::Switch(Kind::Focus, true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return InputEvent::Switch(Kind::Focus, false);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return InputEvent::Switch(Kind::Pause, true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return InputEvent::Switch(Kind::Pause, false);
        default:
            return std::nullopt;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        return InputEvent::Switch(Kind::Pause, true);
    case SDL_APP_DIDENTERFOREGROUND:
        return InputEvent::Switch(Kind::Pause, false);
    case SDL_QUIT:
        return InputEvent::Switch(Kind::Quit, true);
    default:
        return std::nullopt;
    }
}

// The three range tests rely on KeyCode listing A to Z, Alpha0 to Alpha9 and F1 to F12 without
// gaps and in SDL's order: SDLK_c is 2 past SDLK_a and becomes A + 2. A key inserted inside one of
// these runs would shift those after it. The remaining keys are mapped singly.
KeyCode SdlInputTranslator::KeyFromSdl(std::int32_t sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    // Keypad digits end up here as well; they have key codes of their own, outside the SDLK_0 to
    // SDLK_9 range.
    default:
        return KeyCode::None;
    }
}

float SdlInputTranslator::DisplayDpi(SDL_Window* window) {
    if (window == nullptr) {
        return 0;
    }
    // When SDL cannot find the display the index is negative, which the overload below turns into
    // 0.
    return DisplayDpi(SDL_GetWindowDisplayIndex(window));
}

float SdlInputTranslator::DisplayDpi(int displayIndex) {
    float diagonal = 0;
    // The index is tested first so that SDL is not asked about an invalid display. SDL returns 0
    // on success; the null arguments skip the horizontal and vertical dpi, leaving the diagonal
    // one.
    if (displayIndex < 0 || SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) != 0) {
        return 0;
    }
    return diagonal;
}

} // namespace Engine
