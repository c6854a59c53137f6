#pragma once
// Input played frame by frame from a script: a file of JSON lines (the executable's
// `--input FILE`, tests) or the same records queued in code. Input::Play starts it; frame 0 is
// the first frame read after that.
//
// One JSON object per line (blank lines are skipped); positions are screen pixels, origin at
// the bottom left; "frame" is a whole number from 0 on:
//   {"frame": 0, "finger": 1, "phase": "down", "position": {"x": 100, "y": 200}}
//   {"frame": 1, "finger": 1, "phase": "update", "position": {"x": 110, "y": 200}}
//   {"frame": 2, "finger": 1, "phase": "up"}                  (position: the last one)
//       phases "down", "update", "up", "cancel"; finger 0 is the mouse's left button, finger
//       n (1 to 32) the touch with id n - 1
//   {"frame": 3, "key": "Tab", "phase": "down"}               ("down" or "up"; KeyCode names)
//   {"frame": 3, "text": "hello"}                              (typed text)
//   {"frame": 4, "mouse": 1, "phase": "down"}                  (button 0-2, optional position)
//   {"frame": 4, "pointer": {"x": 5, "y": 6}}                  (the mouse pointer moves)
//   {"frame": 4, "scroll": {"x": 0, "y": 1}}
//   {"frame": 5, "focus": false}   {"frame": 5, "pause": true}   {"frame": 9, "quit": true}
// Within a frame the records keep their order.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A script that cannot be read: the message names the source and the line.
class ScriptedInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedInput {
public:
    struct Entry {
        std::int64_t frame = 0;
        InputEvent event;
        bool operator==(const Entry&) const = default;
    };

    /// Reads a script; a line that is not a valid record throws ScriptedInputError.
    static ScriptedInput Parse(std::string_view text, const std::string& sourceName = "script");
    /// Reads a script file; a missing file or an invalid line throws ScriptedInputError.
    static ScriptedInput LoadFile(const std::filesystem::path& path);

    // The records, queued in code. Fingers as in the file format: 0 the mouse, n the touch n - 1.
    ScriptedInput& FingerDown(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& FingerUpdate(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& FingerUp(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& FingerCancel(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& KeyDown(std::int64_t frame, KeyCode key);
    ScriptedInput& KeyUp(std::int64_t frame, KeyCode key);
    ScriptedInput& Text(std::int64_t frame, std::string typed);
    ScriptedInput& MouseButton(std::int64_t frame, int button, bool down, Vector2 position);
    ScriptedInput& Pointer(std::int64_t frame, Vector2 position);
    ScriptedInput& Scroll(std::int64_t frame, Vector2 delta);
    ScriptedInput& Focus(std::int64_t frame, bool focused);
    ScriptedInput& Pause(std::int64_t frame, bool paused);
    ScriptedInput& Quit(std::int64_t frame);

    // Gestures built from those records.
    /// Down at `frame` on `from`, `updates` updates in the following frames moving evenly to
    /// `to` (the last one on it), up on `to` in the frame after.
    ScriptedInput& Swipe(std::int64_t frame, int finger, Vector2 from, Vector2 to, int updates);
    /// Down at `frame`, up in the next frame, on one point.
    ScriptedInput& Tap(std::int64_t frame, int finger, Vector2 position);
    /// Two fingers going down together and moving (as Swipe) from their start to their end
    /// points: closing in zooms out, spreading zooms in.
    ScriptedInput& Pinch(std::int64_t frame, int fingerA, Vector2 fromA, Vector2 toA, int fingerB,
                         Vector2 fromB, Vector2 toB, int updates);
    /// A key pressed at `frame` and released in the next one.
    ScriptedInput& KeyPress(std::int64_t frame, KeyCode key);

    /// In the order added.
    const std::vector<Entry>& Entries() const { return entries; }
    /// By frame, the order added kept within a frame.
    std::vector<Entry> SortedEntries() const;
    /// The script in the file format, one line per record, by frame.
    std::string ToJsonLines() const;

private:
    ScriptedInput& Add(std::int64_t frame, InputEvent event);
    ScriptedInput& FingerRecord(std::int64_t frame, int finger, int phase, Vector2 position);

    std::vector<Entry> entries;
};

} // namespace Engine
