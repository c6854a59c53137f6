/*
 * Turns queued input events into a steady picture of keys, mouse, touches and fingers that holds
 * for one frame. Events arrive from SDL, from Queue or from a playing script, and change nothing
 * until ReadFrame runs as a hook of the current FrameDriver. ReadFrame clears the previous frame's
 * edges, applies events in order, rebuilds the touches and fingers and then calls the finger
 * handlers. An event that would overwrite a release already seen in this frame is held back, so
 * quick taps are not lost.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FrameDriver.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputTranslator.h"

namespace Engine {

bool Finger::IsMouse() const {
    return index == Input::Constants::MOUSE_FINGER_INDEX;
}

Input& Input::Instance() {
    // Never destroyed: components and services may still unsubscribe during static teardown.
    static Input* instance = new Input();
    // Checked on every access, so input follows the application to a new driver without an
    // explicit Connect.
    instance->EnsureConnected();
    return *instance;
}

Input::Input()
    : keys(static_cast<std::size_t>(KeyCode::Count))
    , sdl(std::make_unique<SdlInputTranslator>()) {
}

Input::~Input() = default;

void Input::Connect(FrameDriver& target) {
    Disconnect();
    driver = &target;
    // The probe lives inside the driver's hook list, so it expires with the driver, even when a
    // later driver is made at the same address. The lowest order puts input before every other
    // hook of the input phase.
    auto probe = std::make_shared<char>();
    driverProbe = probe;
    hook = target.AddHook(
        FramePhase::Input, [this, probe] { ReadFrame(driver->GetClock().UnscaledDeltaTime()); },
        INT_MIN);
}

void Input::Disconnect() {
    // The hook goes first, because its callback dereferences driver.
    hook.Reset();
    driver = nullptr;
    driverProbe.reset();
}

void Input::EnsureConnected() {
    FrameDriver* current = FrameDriver::Current();
    // Comparing addresses alone would miss a new driver at the old address; the expired probe
    // reveals it. Without a current driver nothing changes.
    if (current != nullptr && (current != driver || driverProbe.expired())) {
        Connect(*current);
    }
}

// Fingers vanish here without a fingerUp event. fingerView and gestureFingers hold raw pointers
// into fingers, so they are cleared with it. The driver connection, the window mapping and the
// over-UI test stay in place.
void Input::Reset() {
    queue.clear();
    StopPlayback();
    touchStates.clear();
    touches.clear();
    fingers.clear();
    fingerView.clear();
    gestureFingers.clear();
    for (Switch& b : buttons) {
        b = {};
    }
    std::fill(keys.begin(), keys.end(), Switch{});
    mousePosition = {};
    mousePressPosition = {};
    scrollDelta = {};
    text.clear();
    mousePresent = false;
    touchSupported = false;
    screenDpi = 0;
    sdl->ForgetTouches();
}

void Input::Queue(InputEvent event) {
    queue.push_back(std::move(event));
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    // The map is dropped before translating once its flag reads false, so a function whose owner
    // has let go is not called. A null flag means that there is no such map to check.
    if (windowMapAlive && !windowMapAlive->load()) {
        sdl->SetWindowToScreen({});
        windowMapAlive.reset();
    }
    if (auto translated = sdl->Translate(event)) {
        Queue(std::move(*translated));
    }
}

// Replaces any script already playing and starts again at frame 0. The two vectors run in
// parallel, and TakePlayback relies on their ascending frame order, as it stops at the first entry
// that is not yet due.
void Input::Play(const ScriptedInput& script) {
    playback.clear();
    playbackFrames.clear();
    for (const ScriptedInput::Entry& entry : script.SortedEntries()) {
        playbackFrames.push_back(entry.frame);
        playback.push_back(entry.event);
    }
    playIndex = 0;
    playFrame = 0;
}

void Input::StopPlayback() {
    playback.clear();
    playbackFrames.clear();
    playIndex = 0;
    playFrame = 0;
}

void Input::SetScreenDpi(float dpi) {
    // NaN, infinite, zero and negative values all become 0.
    screenDpi = std::isfinite(dpi) && dpi > 0 ? dpi : 0;
}

void Input::ReadScreenDpi(SDL_Window* window) {
    SetScreenDpi(SdlInputTranslator::DisplayDpi(window));
}

void Input::ReadScreenDpi(int displayIndex) {
    SetScreenDpi(SdlInputTranslator::DisplayDpi(displayIndex));
}

Subscription Input::SetWindowToScreen(std::function<Vector2(Vector2)> map) {
    // Map and flag are replaced together; HandleSdlEvent reads the flag before each translation.
    sdl->SetWindowToScreen(std::move(map));
    windowMapAlive = Subscription::MakeFlag();
    return Subscription(windowMapAlive);
}

Subscription Input::SetOverUiTest(OverUiTest test) {
    overUiTest = std::move(test);
    overUiAlive = Subscription::MakeFlag();
    return Subscription(overUiAlive);
}

// The stored test is called only while its flag is set; otherwise no point counts as over the UI.
bool Input::IsOverUi(Vector2 screenPoint) const {
    if (!overUiTest || !overUiAlive || !overUiAlive->load()) {
        return false;
    }
    return overUiTest(screenPoint);
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) +
                                " outside the " + std::to_string(TouchCount()) + " touches");
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    // The range check comes before the indexing, so an unknown button simply reads as not held.
    return button >= 0 && button < Constants::MOUSE_BUTTON_COUNT && buttons[button].held;
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < Constants::MOUSE_BUTTON_COUNT && buttons[button].down;
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < Constants::MOUSE_BUTTON_COUNT && buttons[button].up;
}

bool Input::GetKey(KeyCode key) const {
    const auto i = static_cast<std::size_t>(key);
    // A negative key value turns into a huge index in the cast and fails this test too.
    return i < keys.size() && keys[i].held;
}

bool Input::GetKeyDown(KeyCode key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < keys.size() && keys[i].down;
}

bool Input::GetKeyUp(KeyCode key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < keys.size() && keys[i].up;
}

// Mouse buttons count as keys here, touches do not.
bool Input::AnyKey() const {
    return std::any_of(keys.begin(), keys.end(), [](const Switch& k) { return k.held; }) ||
           std::any_of(std::begin(buttons), std::end(buttons),
                       [](const Switch& b) { return b.held; });
}

bool Input::AnyKeyDown() const {
    return std::any_of(keys.begin(), keys.end(), [](const Switch& k) { return k.down; }) ||
           std::any_of(std::begin(buttons), std::end(buttons),
                       [](const Switch& b) { return b.down; });
}

// The order matters: edges are cleared before events set new ones, and touches and fingers are
// built from the resulting state before handlers can ask for it.
void Input::ReadFrame(double unscaledDelta) {
    BeginFrame();
    TakePlayback();
    std::vector<InputEvent> pending = std::move(queue);
    queue.clear();
    std::size_t applied = 0;
    // Stops at the first event that has to wait, and everything behind it waits too, which
    // preserves the order. For down, up, down of one key in a single frame, the first two are
    // applied; the second down comes in the next frame.
    while (applied < pending.size() && Apply(pending[applied])) {
        ++applied;
    }
    // What waits goes before anything queued meanwhile.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(applied));
    queue = std::move(pending);
    BuildTouches();
    UpdateFingers(unscaledDelta);
    RaiseFingerEvents();
}

// Clears only what lasts one frame; held stays. Touches and fingers that ended are removed here
// rather than when they end, so they can be read throughout their last frame.
void Input::BeginFrame() {
    for (Switch& k : keys) {
        k.down = false;
        k.up = false;
    }
    for (Switch& b : buttons) {
        b.down = false;
        b.up = false;
    }
    text.clear();
    scrollDelta = {};
    std::erase_if(touchStates, [](const TouchState& t) { return t.ended; });
    for (TouchState& t : touchStates) {
        // The position left by the last frame becomes the base for this frame's delta.
        t.previousPosition = t.position;
        t.began = false;
    }
    std::erase_if(fingers, [](const std::unique_ptr<Finger>& f) { return f->up; });
    for (auto& f : fingers) {
        f->down = false;
    }
}

void Input::TakePlayback() {
    if (!IsPlaying()) {
        return;
    }
    // With entries at frames 0, 0 and 2, the first call queues two events, the second none and the
    // third the last one.
    while (playIndex < playback.size() && playbackFrames[playIndex] <= playFrame) {
        queue.push_back(playback[playIndex]);
        ++playIndex;
    }
    ++playFrame;
    if (!IsPlaying()) {
        StopPlayback();
    }
}

// Returns false when the press has to wait for the next frame. A repeated press of a held switch,
// such as key repeat, is accepted but sets no new down edge.
bool Input::Press(Switch& state) {
    if (state.up) {
        return false; // released in this frame already: the new press waits
    }
    if (!state.held) {
        state.held = true;
        state.down = true;
    }
    return true;
}

// A press and release within one frame leave down and up both set and held false. A release
// without a press is swallowed.
bool Input::Release(Switch& state) {
    if (state.held) {
        state.held = false;
        state.up = true;
    }
    return true;
}

Input::TouchState* Input::FindTouch(int id) {
    for (TouchState& t : touchStates) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

// Returns true when the event is used up, which includes ignored ones, and false when it must be
// tried again next frame. A branch that returns false must leave no partial change that a second
// try would repeat.
bool Input::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
    case Kind::TouchDown: {
        if (e.id < 0 || e.id >= Constants::MAX_TOUCHES) {
            return true;
        }
        touchSupported = true;
        if (TouchState* existing = FindTouch(e.id)) {
            return !existing->ended; // a repeated down is ignored; after an end it waits
        }
        // A touch that ended in this frame no longer counts, so with multi-touch off the next
        // finger can begin at once.
        const bool anotherDown = std::any_of(touchStates.begin(), touchStates.end(),
                                             [](const TouchState& t) { return !t.ended; });
        if (anotherDown && !Application::MultiTouchEnabled()) {
            return true; // without multi-touch only the first touch counts
        }
        TouchState t;
        t.id = e.id;
        t.position = e.position;
        t.previousPosition = e.position;
        t.began = true;
        touchStates.push_back(t);
        return true;
    }
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        TouchState* t = FindTouch(e.id);
        if (t == nullptr) {
            return true;
        }
        // The ended touch is removed at the next BeginFrame, so the event is tried again after
        // that and is ignored if no touch with its id exists then.
        if (t->ended) {
            return false;
        }
        // The end of a touch also carries a position, so the last movement is kept.
        t->position = e.position;
        if (e.kind != Kind::TouchMove) {
            t->ended = true;
            t->canceled = e.kind == Kind::TouchCancel;
        }
        return true;
    }
    case Kind::MouseMove:
        mousePresent = true;
        mousePosition = e.position;
        return true;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        mousePresent = true;
        if (e.id < 0 || e.id >= Constants::MOUSE_BUTTON_COUNT) {
            return true;
        }
        Switch& b = buttons[e.id];
        const bool done = e.kind == Kind::MouseDown ? Press(b) : Release(b);
        // The position is taken only when the press or release was applied; a waiting click must
        // not move the pointer a frame early.
        if (done) {
            mousePosition = e.position;
            if (e.kind == Kind::MouseDown && e.id == 0) {
                mousePressPosition = e.position;
            }
        }
        return done;
    }
    case Kind::Scroll:
        mousePresent = true;
        // Several scroll events in one frame add up.
        scrollDelta += e.position;
        return true;
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const auto i = static_cast<std::size_t>(e.key);
        if (e.key == KeyCode::None || i >= keys.size()) {
            return true;
        }
        return e.kind == Kind::KeyDown ? Press(keys[i]) : Release(keys[i]);
    }
    case Kind::Text:
        text += e.text;
        return true;
    case Kind::Focus:
        if (driver != nullptr) {
            driver->SetFocused(e.value);
        }
        return true;
    case Kind::Pause:
        if (driver != nullptr) {
            driver->SetPaused(e.value);
        }
        return true;
    case Kind::Quit:
        if (driver != nullptr) {
            driver->Quit();
        }
        return true;
    }
    return true;
}

void Input::BuildTouches() {
    touches.clear();
    for (const TouchState& t : touchStates) {
        Touch touch;
        touch.fingerId = t.id;
        touch.position = t.position;
        touch.deltaPosition = t.position - t.previousPosition;
        if (t.began) {
            // A touch that began and ended between two frames is reported as Ended or Canceled,
            // not as Began. While it is still down, its first frame is Began even if it has
            // already moved.
            touch.phase = t.ended ? (t.canceled ? TouchPhase::Canceled : TouchPhase::Ended)
                                  : TouchPhase::Began;
        } else if (t.ended) {
            touch.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            touch.phase =
                touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches.push_back(touch);
    }
}

void Input::UpdateFingers(double unscaledDelta) {
    const Switch& left = buttons[0];
    // left.up is included so that a click pressed and released within one frame still gets its
    // finger, and a held finger gets its last update.
    if (left.held || left.up) {
        UpdateFinger(Constants::MOUSE_FINGER_INDEX, mousePressPosition, mousePosition, left.up,
                     unscaledDelta);
    }
    for (const TouchState& t : touchStates) {
        // The shift by one keeps touch id 0, which becomes finger 1, apart from the mouse finger.
        // For a touch that has just begun, previousPosition is still where it went down.
        UpdateFinger(t.id + 1, t.previousPosition, t.position, t.ended, unscaledDelta);
    }
    // Sorting moves the owning pointers, not the Finger objects, so their addresses stay the same.
    // The view is rebuilt afterwards to follow the sorted order.
    std::sort(fingers.begin(), fingers.end(),
              [](const auto& a, const auto& b) { return a->index < b->index; });
    fingerView.clear();
    for (const auto& f : fingers) {
        fingerView.push_back(f.get());
    }
}

// downPosition is used only when the finger is new. A finger pressed at (10, 10) and moved to (14,
// 10) before the frame was read therefore starts with a ScreenDelta of (4, 0) and age 0.
void Input::UpdateFinger(int index, Vector2 downPosition, Vector2 position, bool ended,
                         double unscaledDelta) {
    auto it = std::find_if(fingers.begin(), fingers.end(),
                           [index](const auto& f) { return f->index == index; });
    if (it == fingers.end()) {
        auto finger = std::make_unique<Finger>();
        finger->index = index;
        // A finger that went down and moved (or up) before the frame was read starts where it
        // went down.
        finger->startScreenPosition = downPosition;
        finger->lastScreenPosition = downPosition;
        finger->screenPosition = position;
        finger->down = true;
        finger->up = ended;
        fingers.push_back(std::move(finger));
        return;
    }
    Finger& f = **it;
    f.lastScreenPosition = f.screenPosition;
    f.screenPosition = position;
    f.age += unscaledDelta;
    f.up = ended;
}

void Input::RaiseFingerEvents() {
    if (fingerView.empty()) {
        return;
    }
    // Handlers may read the input but not change the fingers of this frame: they see a copy.
    const FingerList current = fingerView;
    for (const Finger* f : current) {
        // A new finger gets fingerDown but no fingerUpdate in its first frame, and an ending one
        // only fingerUp. If it went down and up in the same frame, it gets both, in that order.
        if (f->down) {
            fingerDown.Invoke(*f);
        } else if (!f->up) {
            fingerUpdate.Invoke(*f);
        }
        if (f->up) {
            fingerUp.Invoke(*f);
        }
    }
    gestureFingers.clear();
    for (const Finger* f : current) {
        // Fingers that went up are left out, so the gesture event carries only those still down
        // and is not raised when none are.
        if (!f->up) {
            gestureFingers.push_back(f);
        }
    }
    if (!gestureFingers.empty()) {
        gesture.Invoke(gestureFingers);
    }
}

} // namespace Engine
