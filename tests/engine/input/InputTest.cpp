/*
 * Feeds the Input singleton with hand-built SDL events and scripted playback, steps a FrameDriver
 * by whole frames and checks what the callbacks and the per-frame queries report. Most tests
 * follow one order: queue events, run a frame, then look, because queued events take effect when
 * the next frame reads its input. The fixture logs finger callbacks and gesture lists on the way.
 * Input, Display, Application and SceneManager keep their state between tests, so the fixture
 * resets what it uses before and after each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_touch.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameDriver.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempFolder.h"

using Engine::Finger;
using Engine::FramePhase;
using Engine::Input;
using Engine::KeyCode;
using Engine::ScriptedInput;
using Engine::TouchPhase;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One finger event as a handler saw it, with the frame it came in.
struct Seen {
    std::string what;
    int finger = 0;
    Vector2 screen;
    Vector2 last;
    // Taken from the driver's clock, which reads 1 in the first frame. With a fresh driver, script
    // frame 0 therefore shows up here as frame 1.
    long long frame = 0;
    // Compares every member, the float positions exactly, so the tests use coordinates that come
    // out without rounding.
    bool operator==(const Seen&) const = default;
};

// Lets the test library print readable values when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.what << " f" << s.finger << " (" << s.screen.x << "," << s.screen.y
               << ") last (" << s.last.x << "," << s.last.y << ") frame " << s.frame;
}

// Each test gets a new fixture and with it a new driver, so frame numbers start over, while the
// engine's singletons carry on from test to test.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::Display::Reset();
        Engine::Application::SetMultiTouchEnabled(true);
        input().Reset();
        // The fixed step is vastly longer than the 0.02 passed for each frame, so the frames of a
        // test add up to nowhere near one fixed step.
        driver.GetClock().SetFixedDeltaTime(1e6);
        // Builds a handler for one kind of event. The inner lambda copies what, a pointer to a
        // string literal, and so stays usable after SetUp and this local are gone.
        auto note = [this](const char* what) {
            return [this, what](const Finger& f) {
                seen.push_back({what, f.index, f.screenPosition, f.lastScreenPosition,
                                static_cast<long long>(driver.GetClock().FrameCount())});
            };
        };
        subscriptions.push_back(input().fingerDown.Subscribe(note("down")));
        subscriptions.push_back(input().fingerUpdate.Subscribe(note("update")));
        subscriptions.push_back(input().fingerUp.Subscribe(note("up")));
        subscriptions.push_back(input().gesture.Subscribe([this](const Input::FingerList& list) {
            // The list holds pointers to fingers, so the indices are copied out during the call
            // and the pointers are not kept.
            std::vector<int> indices;
            for (const Finger* f : list) {
                indices.push_back(f->index);
            }
            gestures.push_back(indices);
        }));
    }
    void TearDown() override {
        // The handlers capture this fixture, which is about to be destroyed, while Input lives on.
        // They are dropped before Input is reset.
        subscriptions.clear();
        input().Reset();
        Engine::Application::SetMultiTouchEnabled(false);
        Engine::SceneManager::Instance().Reset();
    }

    Input& input() { return Input::Instance(); }
    void Frame(int count = 1) { driver.StepFrames(count, 0.02); }

    // Clears both logs first, so the result holds the events of this playback alone. The clock is
    // not reset: frame numbers run on when a test plays more than one script.
    std::vector<Seen> Play(const ScriptedInput& script, int frames) {
        seen.clear();
        gestures.clear();
        input().Play(script);
        Frame(frames);
        return seen;
    }

    Engine::FrameDriver driver;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<Seen> seen;
    std::vector<std::vector<int>> gestures;
};

// A zero which stands for a real mouse here; mouse events that SDL makes from touches carry
// SDL_TOUCH_MOUSEID instead.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Coordinates are window pixels with y growing downwards, as SDL reports them, while Input answers
// with the origin at the bottom left.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels. All touches share one touchId, so
// the fingerId alone tells them apart.
SDL_Event TouchEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(InputFixture, ScriptedSwipeGivesDownTenUpdatesAndUpInOrderWithPositions) {
    // Finger callbacks come before the frame's update pass.
    std::vector<std::string> order;
    // The update pass and the finger handler write to one list, so its first entry shows which of
    // them ran first.
    auto pass = driver.AddHook(FramePhase::Update, [&] { order.push_back("pass"); });
    auto first = input().fingerDown.Subscribe([&](const Finger&) { order.push_back("down"); });

    // Thirteen frames for twelve events: down in frame 1, ten updates in frames 2 to 11, up in
    // frame 12, and a spare frame to show that nothing follows.
    const auto events =
        Play(ScriptedInput().Swipe(0, 1, {100, 300}, {200, 300}, 10), /*frames=*/13);

    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events.front(), (Seen{"down", 1, {100, 300}, {100, 300}, 1}));
    for (int i = 1; i <= 10; ++i) {
        // The swipe covers 100 units in ten steps of 10. For i = 1, x is 110, the last position
        // 100 and the frame 2; for i = 10 they are 200, 190 and 11.
        const float x = 100.0f + 10.0f * static_cast<float>(i);
        EXPECT_EQ(events[static_cast<std::size_t>(i)],
                  (Seen{"update", 1, {x, 300}, {x - 10.0f, 300}, i + 1}));
    }
    // The finger lifts where the last update left it, so both positions are equal.
    EXPECT_EQ(events.back(), (Seen{"up", 1, {200, 300}, {200, 300}, 12}));
    EXPECT_THAT(order, ::testing::Contains("down"));
    EXPECT_EQ(order[0], "down") << "input is read before the update pass";
    EXPECT_FALSE(input().IsPlaying());
    EXPECT_THAT(input().Fingers(), IsEmpty());
}

TEST_F(InputFixture, HeldFingerUpdatesEveryFrameAndQuickTapIsDownAndUpInOneFrame) {
    // The finger does not move, yet the frames between down and up each bring an update. Script
    // frames 0 and 3 are clock frames 1 and 4, and the up frame has no update of its own.
    auto events = Play(ScriptedInput().FingerDown(0, 2, {5, 5}).FingerUp(3, 2, {5, 5}), 5);
    std::vector<std::string> kinds;
    for (const Seen& s : events) {
        kinds.push_back(s.what + "@" + std::to_string(s.frame));
    }
    EXPECT_THAT(kinds, ElementsAre("down@1", "update@2", "update@3", "up@4"));

    events = Play(ScriptedInput().FingerDown(0, 1, {5, 5}).FingerUp(0, 1, {6, 5}), 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, "down");
    // The touch moved between its down and its up, so the up carries the new position with the
    // down's position as its last one.
    EXPECT_EQ(events[1], (Seen{"up", 1, {6, 5}, {5, 5}, events[1].frame}));
}

TEST_F(InputFixture, TwoFingersGiveGestureWithBothAndPinchDistances) {
    std::vector<float> pinchDeltas;
    auto pinch = input().gesture.Subscribe([&](const Input::FingerList& fingers) {
        if (fingers.size() == 2) {
            // The distances are 100 at the start, 150 after the first step (75 to 225) and 200
            // after the second (50 to 250). Before minus now gives 0, -50 and -50, so a negative
            // value means the fingers move apart.
            const float before =
                Vector2::Distance(fingers[0]->lastScreenPosition, fingers[1]->lastScreenPosition);
            const float now =
                Vector2::Distance(fingers[0]->screenPosition, fingers[1]->screenPosition);
            pinchDeltas.push_back(before - now);
        }
    });
    Play(ScriptedInput().Pinch(0, 1, {100, 100}, {50, 100}, 2, {200, 100}, {250, 100}, 2), 4);

    // Down frame and two update frames carry both fingers; the up frame carries none.
    EXPECT_EQ(gestures, (std::vector<std::vector<int>>{{1, 2}, {1, 2}, {1, 2}}));
    EXPECT_THAT(pinchDeltas, ElementsAre(0.0f, -50.0f, -50.0f)) << "spreading fingers";

    // Without multi-touch the second touch does not count.
    Engine::Application::SetMultiTouchEnabled(false);
    // The same script again. The pinch handler is still subscribed but adds nothing, because each
    // list now holds a single finger.
    Play(ScriptedInput().Pinch(0, 1, {100, 100}, {50, 100}, 2, {200, 100}, {250, 100}, 2), 4);
    EXPECT_EQ(gestures, (std::vector<std::vector<int>>{{1}, {1}, {1}}));
}

TEST_F(InputFixture, LeftMouseButtonIsFingerZeroAndTouchesAreFingersOfTheirOwn) {
    // With this size a mouse y of 100 becomes 600 - 100 = 500, and the touch at (0.5, 0.25)
    // becomes x = 400 and y = 600 - 150 = 450.
    Engine::Display::SetScreenSize(800, 600);
    input().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 100));
    // The right button reads as held through GetMouseButton(1) but creates no finger: the event
    // list at the end holds no entry for it.
    input().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 100));
    Frame();
    EXPECT_TRUE(input().MousePresent());
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButton(1));
    EXPECT_EQ(input().MousePosition(), Vector2(10, 500)) << "origin at the bottom left";
    EXPECT_EQ(input().TouchCount(), 0) << "the mouse is no touch";

    input().HandleSdlEvent(MouseMotion(30, 100));
    // A touch, and the mouse events SDL makes up from it, which must not move finger 0.
    input().HandleSdlEvent(TouchEvent(SDL_FINGERDOWN, 991, 0.5f, 0.25f));
    input().HandleSdlEvent(MouseMotion(400, 150));
    SDL_Event fake = MouseMotion(400, 150);
    fake.motion.which = SDL_TOUCH_MOUSEID;
    input().HandleSdlEvent(fake);
    // Puts the pointer back at (30, 100) before the frame reads it, so finger 0 gets one update
    // from {10, 500} to {30, 500}.
    input().HandleSdlEvent(MouseMotion(30, 100));
    Frame();
    input().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 100));
    input().HandleSdlEvent(TouchEvent(SDL_FINGERMOTION, 991, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    // Going from 0.25 to 0.5 of the height moves the touch down by 150 pixels, which is negative
    // with the origin at the bottom.
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(0, -150));
    input().HandleSdlEvent(TouchEvent(SDL_FINGERUP, 991, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still listed for the frame in which it ends and is gone in the next.
    Frame();
    EXPECT_EQ(input().TouchCount(), 0);

    // Finger 0 comes before the touch within a frame, and the first touch is finger 1 although its
    // id is 0, because index 0 belongs to the mouse.
    EXPECT_THAT(seen, ElementsAre(Seen{"down", 0, {10, 500}, {10, 500}, 1},
                                  Seen{"update", 0, {30, 500}, {10, 500}, 2},
                                  Seen{"down", 1, {400, 450}, {400, 450}, 2},
                                  Seen{"up", 0, {30, 500}, {30, 500}, 3},
                                  Seen{"update", 1, {400, 300}, {400, 450}, 3},
                                  Seen{"up", 1, {400, 300}, {400, 300}, 4}));
    // No touch is left, so even index 0 is out of range and must throw instead of returning an
    // empty touch.
    EXPECT_THROW(input().GetTouch(0), std::out_of_range);
}

TEST_F(InputFixture, ScalingWindowMapsPointerAndTouchesWhileItsMappingLasts) {
    Engine::Display::SetScreenSize(100, 200);
    {
        // A window twice the screen's size, showing it scaled.
        auto map = input().SetWindowToScreen([](Vector2 p) {
            // Window point (50, 100) becomes x = 25 and y = 200 - 50 = 150.
            return Vector2{p.x / 2, 200 - p.y / 2};
        });
        input().HandleSdlEvent(MouseMotion(50, 100));
        // There is no window here, so the fractions are taken of the 100 by 200 screen. That gives
        // (50, 100), the same point as the mouse, and the same mapped result.
        input().HandleSdlEvent(TouchEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
        Frame();
        EXPECT_EQ(input().MousePosition(), Vector2(25, 150));
        ASSERT_EQ(input().TouchCount(), 1);
        EXPECT_EQ(input().GetTouch(0).position, Vector2(25, 150))
            << "touch fractions of the window (the screen's size without one), then mapped";
    }
    // The mapping ended with its scope. The pointer is sent again and takes the plain route: x
    // stays 50 and y is 200 - 100 = 100.
    input().HandleSdlEvent(MouseMotion(50, 100));
    Frame();
    EXPECT_EQ(input().MousePosition(), Vector2(50, 100)) << "one window pixel per screen pixel";
}

TEST_F(InputFixture, SdlTouchesTakeTheLowestFreeIdAndWheelSumsOverTheFrame) {
    auto ids = [this] {
        std::vector<int> list;
        for (const Engine::Touch& t : input().Touches()) {
            list.push_back(t.fingerId);
        }
        return list;
    };
    // SDL's finger ids can be any numbers. The engine hands out small ones in order of arrival, so
    // 5000 becomes 0 and 77 becomes 1.
    input().HandleSdlEvent(TouchEvent(SDL_FINGERDOWN, 5000, 0.1f, 0.1f));
    input().HandleSdlEvent(TouchEvent(SDL_FINGERDOWN, 77, 0.2f, 0.2f));
    Frame();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    // One finger lifts and another lands before the same frame. Id 0 is still taken by the ending
    // touch, so the new one is held back until the next frame instead of sharing the id or taking
    // 2.
    input().HandleSdlEvent(TouchEvent(SDL_FINGERUP, 5000, 0.1f, 0.1f));
    input().HandleSdlEvent(TouchEvent(SDL_FINGERDOWN, 12, 0.3f, 0.3f));
    Frame();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1})) << "the old touch 0 ends, the new one waits";
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    // The surviving touch moves to the front and the new one follows with the freed id 0, so a
    // touch's index in the list is not its id.
    EXPECT_EQ(ids(), (std::vector<int>{1, 0}));
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(input().TouchSupported());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Two events of 1.5 add up to 3, so fractions are kept, and the sum starts from zero again in
    // the next frame.
    wheel.wheel.preciseY = 1.5f;
    input().HandleSdlEvent(wheel);
    input().HandleSdlEvent(wheel);
    Frame();
    EXPECT_EQ(input().MouseScrollDelta(), Vector2(0, 3));
    Frame();
    EXPECT_EQ(input().MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputFixture, KeyPressedOnceReadsPressedForExactlyOneFrame) {
    const std::vector<std::pair<SDL_Keycode, KeyCode>> keys{{SDLK_TAB, KeyCode::Tab},
                                                            {SDLK_UP, KeyCode::UpArrow},
                                                            {SDLK_ESCAPE, KeyCode::Escape},
                                                            {SDLK_BACKSPACE, KeyCode::Backspace},
                                                            {SDLK_BACKQUOTE, KeyCode::BackQuote},
                                                            {SDLK_q, KeyCode::Q}};
    // Each round ends with the key up and AnyKey false, so every key starts with nothing held over
    // from the one before.
    for (const auto& [sym, key] : keys) {
        SCOPED_TRACE(std::string(Engine::KeyCodeName(key)));
        input().HandleSdlEvent(Key(SDL_KEYDOWN, sym));
        Frame();
        EXPECT_TRUE(input().GetKeyDown(key));
        EXPECT_TRUE(input().GetKey(key));
        // The system sends repeats while a key is held. Taken as presses, they would make
        // GetKeyDown true again in this frame.
        input().HandleSdlEvent(Key(SDL_KEYDOWN, sym, /*repeat=*/1));
        Frame();
        EXPECT_FALSE(input().GetKeyDown(key)) << "held, and repeats are no presses";
        EXPECT_TRUE(input().GetKey(key));
        input().HandleSdlEvent(Key(SDL_KEYUP, sym));
        Frame();
        EXPECT_TRUE(input().GetKeyUp(key));
        EXPECT_FALSE(input().GetKey(key));
        Frame();
        EXPECT_FALSE(input().GetKeyUp(key));
        EXPECT_FALSE(input().AnyKey());
    }

    // Pressed, released and pressed again between two frames: the second press is not lost.
    input().HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_TAB));
    // One frame can show a press and a release of a key, but not a second press. The last event is
    // put off, so the first frame reads down, up and not held, and the next reads down and held.
    input().HandleSdlEvent(Key(SDL_KEYUP, SDLK_TAB));
    input().HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_TAB));
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Tab));
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Tab));
    EXPECT_FALSE(input().GetKey(KeyCode::Tab));
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Tab));
    EXPECT_TRUE(input().GetKey(KeyCode::Tab));
}

TEST_F(InputFixture, TypedTextLastsOneFrame) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array, so the copy is bounded by its size. The text holds a
    // two-byte character that must come through whole.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9");
    input().HandleSdlEvent(e);
    // Script frame 0 falls on the next frame to run, the same one that reads the SDL event above.
    input().Play(ScriptedInput().Text(0, "!"));
    Frame();
    EXPECT_EQ(input().InputString(), "h\xC3\xA9!") << "platform text first, then the script's";
    Frame();
    EXPECT_EQ(input().InputString(), "");
}

TEST_F(InputFixture, ScriptFileReplaysTheSameEventsAsTheCodeHelper) {
    ScriptedInput code;
    // The calls are not in frame order: the key press at 2 comes after the cancel at 9. That is
    // why the comparisons below use the sorted entries.
    code.Swipe(0, 1, {10, 20}, {40, 20}, 3)
        .Tap(6, 0, {7, 8})
        .FingerDown(8, 3, {1, 1})
        .FingerCancel(9, 3, {2, 2})
        .KeyPress(2, KeyCode::Tab)
        .Text(3, "ab");
    // The swipe takes three steps of 10 from x = 10 to 40. The blank line must be skipped, and the
    // records with phase "up" leave out the position, so the finger's last one is used.
    const std::string handWritten =
        R"({"frame": 0, "finger": 1, "phase": "down", "position": {"x": 10, "y": 20}}
{"frame": 1, "finger": 1, "phase": "update", "position": {"x": 20, "y": 20}}

{"frame": 2, "finger": 1, "phase": "update", "position": {"x": 30, "y": 20}}
{"frame": 2, "key": "Tab", "phase": "down"}
{"frame": 3, "finger": 1, "phase": "update", "position": {"x": 40, "y": 20}}
{"frame": 3, "key": "Tab", "phase": "up"}
{"frame": 3, "text": "ab"}
{"frame": 4, "finger": 1, "phase": "up"}
{"frame": 6, "finger": 0, "phase": "down", "position": {"x": 7, "y": 8}}
{"frame": 7, "finger": 0, "phase": "up"}
{"frame": 8, "finger": 3, "phase": "down", "position": {"x": 1, "y": 1}}
{"frame": 9, "finger": 3, "phase": "cancel", "position": {"x": 2, "y": 2}}
)";
    Engine::Testing::TempFolder folder("input-script");
    const auto path = folder.Path() / "swipe.jsonl";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before LoadFile opens it.
    std::ofstream(path) << handWritten;
    const ScriptedInput fromFile = ScriptedInput::LoadFile(path);

    EXPECT_EQ(fromFile.SortedEntries(), code.SortedEntries());
    // Writing the script out as text and reading it back must lose nothing.
    EXPECT_EQ(ScriptedInput::Parse(code.ToJsonLines()).SortedEntries(), code.SortedEntries());

    // Keys and text played from the file, read frame by frame.
    std::vector<std::string> keyLog;
    auto reader = driver.AddHook(FramePhase::Update, [&] {
        if (input().GetKeyDown(KeyCode::Tab)) {
            keyLog.push_back("tab@" + std::to_string(driver.GetClock().FrameCount()));
        }
        if (!input().InputString().empty()) {
            keyLog.push_back(input().InputString() + "@" +
                             std::to_string(driver.GetClock().FrameCount()));
        }
    });
    const auto fileEvents = Play(fromFile, 12);
    // Copied now, because the second playback clears the fixture's list.
    const auto fileGestures = gestures;
    // Script frames 2 and 3 are clock frames 3 and 4. This is checked before the second playback,
    // since the hook stays active and would add to the log.
    EXPECT_THAT(keyLog, ElementsAre("tab@3", "ab@4"));
    input().Reset();
    const auto codeEvents = Play(code, 12);
    EXPECT_EQ(fileEvents, [&] {
        auto shifted = codeEvents; // the second playback started 12 frames later
        for (Seen& s : shifted) {
            s.frame -= 12;
        }
        return shifted;
    }());
    EXPECT_EQ(fileGestures, gestures);
    // Five events come from the swipe, two from the tap and two from finger 3. The cancel arrives
    // as an ordinary up at its own position {2, 2}, with the down's {1, 1} as the last one.
    ASSERT_EQ(fileEvents.size(), 9u);
    EXPECT_EQ(fileEvents[4], (Seen{"up", 1, {40, 20}, {40, 20}, 5}));
    EXPECT_EQ(fileEvents[6], (Seen{"up", 0, {7, 8}, {7, 8}, 8}));
    EXPECT_EQ(fileEvents[8], (Seen{"up", 3, {2, 2}, {1, 1}, 10}));
}

TEST_F(InputFixture, InvalidScriptLinesAreRefusedWithTheirLine) {
    // Each pair is a bad line and a piece of text its message must contain. The last line passes
    // its length, 27 characters of JSON plus the NUL, because a string built from the bare literal
    // would end before the NUL.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"finger": 1, "phase": "down", "position": {"x": 1, "y": 2}})", "\"frame\""},
        {R"({"frame": -1, "key": "Tab", "phase": "down"})", "negative"},
        {R"({"frame": 1.5, "key": "Tab", "phase": "down"})", "whole number"},
        {R"({"frame": 0, "finger": 40, "phase": "down", "position": {"x": 1, "y": 2}})", "outside"},
        {R"({"frame": 0, "finger": 1, "phase": "hover", "position": {"x": 1, "y": 2}})", "hover"},
        {R"({"frame": 0, "finger": 1, "phase": "down"})", "\"position\" is missing"},
        {R"({"frame": 0, "finger": 1, "phase": "down", "position": {"x": "1", "y": 2}})",
         "numbers"},
        {R"({"frame": 0, "key": "Hyper", "phase": "down"})", "unknown key"},
        {R"({"frame": 0, "mouse": 5, "phase": "down"})", "outside 0 to 2"},
        {R"({"frame": 0, "focus": "yes"})", "true or false"},
        {R"({"frame": 0, "wave": true})", "a record needs"},
        {R"({"frame": 1e400, "key": "Tab", "phase": "down"})", "out of range"},
        {std::string("{\"frame\": 0, \"focus\": true}\0", 28), "NUL"},
    };
    for (const auto& [line, problem] : cases) {
        SCOPED_TRACE(line);
        try {
            ScriptedInput::Parse("{\"frame\": 0, \"text\": \"ok\"}\n" + line, "play.jsonl");
            // Reached when Parse returns normally. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ScriptedInputError& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("play.jsonl:2: "));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(problem));
        }
    }
    Engine::Testing::TempFolder folder("input-script");
    // The second path is the folder itself. Opening a directory can succeed on some systems and
    // fail later on reading, but it must give the same message as a missing file.
    for (const auto& path : {folder.Path() / "missing.jsonl", folder.Path()}) {
        try {
            ScriptedInput::LoadFile(path);
            ADD_FAILURE() << "accepted " << path;
        } catch (const Engine::ScriptedInputError& error) {
            EXPECT_EQ(std::string(error.what()), path.string() + ": cannot be opened");
        }
    }
}

TEST_F(InputFixture, DpiIsZeroHeadlessAndOnlyPositiveValuesCount) {
    EXPECT_EQ(input().ScreenDpi(), 0.0f);
    // A null window has no display to ask, so the value must stay at 0.
    input().ReadScreenDpi(nullptr);
    EXPECT_EQ(input().ScreenDpi(), 0.0f);
    input().SetScreenDpi(160);
    EXPECT_EQ(input().ScreenDpi(), 160.0f);
    // The first bad value follows a valid 160 and must bring the result back to 0, not leave the
    // old value. NaN compares false with everything and infinity is greater than zero, so a sign
    // check alone would not catch both.
    for (float bad :
         {-3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        input().SetScreenDpi(bad);
        EXPECT_EQ(input().ScreenDpi(), 0.0f);
    }
}

TEST_F(InputFixture, OverUiTestAnswersFalseUntilTheUiSetsOne) {
    EXPECT_FALSE(input().IsOverUi({10, 10}));
    {
        // The returned subscription keeps the test in place, so it has to be held for as long as
        // the answers are needed.
        auto test = input().SetOverUiTest([](Vector2 p) { return p.y < 100; });
        EXPECT_TRUE(input().IsOverUi({10, 10}));
        EXPECT_FALSE(input().IsOverUi({10, 200}));
    }
    EXPECT_FALSE(input().IsOverUi({10, 10})) << "the test ends with its subscription";
}

// Writes the application callbacks it receives.
class AppStateRecorder : public Engine::Component {
public:
    // Points at a list owned by the test. It has to be set before the first callback, because the
    // handlers write through it without a null check.
    std::vector<std::string>* log = nullptr;

protected:
    void OnAppPause(bool paused) override { log->push_back(paused ? "paused" : "resumed"); }
    void OnAppFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnAppQuit() override { log->push_back("quit"); }
};

TEST_F(InputFixture, WindowFocusMinimiseAndQuitReachSceneComponents) {
    std::vector<std::string> log;
    // The list is attached before any frame runs, so no callback can come while the pointer is
    // still null.
    Engine::SceneObject::Create("Listener")->AddComponent<AppStateRecorder>().log = &log;
    input().HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input().HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_THAT(log, IsEmpty()) << "applied when the next frame reads its input";
    Frame();
    // The window comes back in the opposite order, restored before focused. The log must keep the
    // order of arrival and not group pauses and focus changes.
    input().HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    input().HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Frame();
    // The script raises the same callbacks without a window, one in each of three frames: blur,
    // paused, quit.
    input().Play(ScriptedInput().Focus(0, false).Pause(1, true).Quit(2));
    Frame(3);
    EXPECT_THAT(log, ElementsAre("blur", "paused", "resumed", "focus", "blur", "paused", "quit"));
    // Quitting sets a request on the driver that its owner can read; it does not end the process,
    // so the test runs on to this check.
    EXPECT_TRUE(driver.QuitRequested());
}

} // namespace
