#pragma once
// Fingers, raw touches, mouse, keyboard and text entry, read once per frame.
//
// Events come from the platform (HandleSdlEvent, which the window side forwards), from an input
// script (Play) or from code (Queue). They wait in a queue and are applied at the start of the
// next frame, in the frame driver's input phase before any other input hook, so the finger
// callbacks of a frame run before the game's update pass and every reader of the frame sees the
// same state. Screen positions are pixels with the origin at the bottom left.
//
// Fingers: the left mouse button is finger 0, the touch with id t is finger t + 1. Each frame a
// finger that went down raises fingerDown, one held since an earlier frame raises fingerUpdate,
// one that went up raises fingerUp (fingers in index order); then, while any finger is down,
// gesture carries the fingers that are down. A finger that goes down and up between two frames
// raises fingerDown and fingerUp in one frame. A Finger stays at its address from the frame it
// went down to the frame it went up, so a follower may keep a pointer to it until then.
//
// A second change of the same key, button or touch before a frame is read (a release and a new
// press, say) waits for the next frame, with every event queued after it, so no press is lost
// and the order stays as it came.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

class FrameDriver;
class ScriptedInput;
class SdlInputTranslator;

class Input {
public:
    class Constants {
    public:
        static constexpr int MOUSE_FINGER_INDEX = 0;
        /// Touch ids run from 0 to MAX_TOUCHES - 1; touches beyond are ignored.
        static constexpr int MAX_TOUCHES = 32;
        /// Buttons 0 (left), 1 (right) and 2 (middle).
        static constexpr int MOUSE_BUTTON_COUNT = 3;
    };

    using FingerList = std::vector<const Finger*>;
    using OverUiTest = std::function<bool(Vector2 screenPoint)>;

    /// The input of the program. It reads the frames of the current frame driver, following a
    /// newer driver when one is made (or call Connect).
    static Input& Instance();

    void Connect(FrameDriver& driver);
    void Disconnect();
    /// Forgets all state, queued events and playback (tests); subscribers, the over-UI test and
    /// the window mapping stay.
    void Reset();

    // Feeding.
    /// Takes one SDL event: mouse, touch, keyboard, text, window focus and minimise, quit.
    /// Events of other kinds are ignored.
    void HandleSdlEvent(const SDL_Event& event);
    void Queue(InputEvent event);
    /// Plays the script from the next frame read on (its frame 0); replaces a playback under way.
    void Play(const ScriptedInput& script);
    bool IsPlaying() const { return playIndex < playback.size(); }
    void StopPlayback();
    /// Applies the queued events and raises the finger events: one frame of input. The frame
    /// driver's input phase calls it; code without a driver may call it by hand.
    void ReadFrame(double unscaledDelta);

    // Fingers.
    Event<const Finger&> fingerDown;
    Event<const Finger&> fingerUpdate;
    Event<const Finger&> fingerUp;
    Event<const FingerList&> gesture;
    /// The fingers down in this frame (those that went up in it included), by index.
    const FingerList& Fingers() const { return fingerView; }

    // Raw touches (never the mouse).
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// The touch at `index` (0 to TouchCount() - 1); out of range throws std::out_of_range.
    const Touch& GetTouch(int index) const;
    std::span<const Touch> Touches() const { return touches; }
    /// A touch screen has reported a touch, or the platform said one exists.
    bool TouchSupported() const { return touchSupported; }
    void SetTouchSupported(bool supported) { touchSupported = supported; }

    // Mouse.
    /// A mouse has reported an event, or the platform said one exists; false headless.
    bool MousePresent() const { return mousePresent; }
    void SetMousePresent(bool present) { mousePresent = present; }
    Vector2 MousePosition() const { return mousePosition; }
    /// Wheel movement in this frame.
    Vector2 MouseScrollDelta() const { return scrollDelta; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Keyboard.
    bool GetKey(KeyCode key) const;
    /// Went down in this frame.
    bool GetKeyDown(KeyCode key) const;
    /// Went up in this frame.
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    /// Text typed in this frame (UTF-8), for input fields.
    const std::string& InputString() const { return text; }

    // Screen.
    /// Dots per inch as the platform reports them; 0 when unknown (headless).
    float ScreenDpi() const { return screenDpi; }
    void SetScreenDpi(float dpi);
    /// Reads the dpi of the display that shows `window` (0 when SDL cannot tell).
    void ReadScreenDpi(SDL_Window* window);
    /// Reads the dpi of a display by its index (0 when SDL cannot tell).
    void ReadScreenDpi(int displayIndex);

    /// How the window's pixels (origin top left) map to screen pixels, for a window that scales
    /// the screen; the mapping holds until the returned subscription ends. Without one a window
    /// pixel is a screen pixel (y counted from the bottom of the screen).
    [[nodiscard]] Subscription SetWindowToScreen(std::function<Vector2(Vector2)> map);

    // The UI.
    /// Whether a screen point is over the UI, as the UI toolkit answers; false while no test is
    /// set. The test stays until the returned subscription ends (a newer one replaces it).
    [[nodiscard]] Subscription SetOverUiTest(OverUiTest test);
    bool IsOverUi(Vector2 screenPoint) const;

private:
    struct TouchState {
        int id = 0;
        Vector2 position;
        Vector2 previousPosition;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };
    // What a frame's events did to one key or button.
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    Input();
    ~Input();

    void EnsureConnected();
    void BeginFrame();
    void TakePlayback();
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& event);
    static bool Press(Switch& state);
    static bool Release(Switch& state);
    TouchState* FindTouch(int id);
    void BuildTouches();
    void UpdateFingers(double unscaledDelta);
    void UpdateFinger(int index, Vector2 downPosition, Vector2 position, bool ended,
                      double unscaledDelta);
    void RaiseFingerEvents();

    std::vector<InputEvent> queue;
    std::vector<InputEvent> playback;
    std::vector<std::int64_t> playbackFrames;
    std::size_t playIndex = 0;
    std::int64_t playFrame = 0;

    std::vector<TouchState> touchStates;
    std::vector<Touch> touches;
    std::vector<std::unique_ptr<Finger>> fingers;
    FingerList fingerView;
    FingerList gestureFingers;

    Switch buttons[Constants::MOUSE_BUTTON_COUNT];
    std::vector<Switch> keys;
    Vector2 mousePosition;
    Vector2 mousePressPosition;
    Vector2 scrollDelta;
    std::string text;
    bool mousePresent = false;
    bool touchSupported = false;
    float screenDpi = 0;

    OverUiTest overUiTest;
    Subscription::Flag overUiAlive;
    Subscription::Flag windowMapAlive;

    std::unique_ptr<SdlInputTranslator> sdl;
    FrameDriver* driver = nullptr;
    Subscription hook;
    std::weak_ptr<void> driverProbe;
};

} // namespace Engine
