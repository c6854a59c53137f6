/*
 * Collects input events tagged with frame numbers, from JSON lines or from chained calls, and
 * writes them back as JSON lines. Parse checks a record and then calls the same builder methods
 * that code would call; these all end in Add, which refuses a negative frame and appends. Entries
 * therefore stay in the order added, and SortedEntries orders a copy by frame for ToJsonLines.
 * Problems found in a script are thrown as ScriptedInputError, with the source and line in front
 * when Parse finds them.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/records/Json.h"

namespace Engine {

namespace {

using Kind = InputEvent::Kind;

// The values index KINDS in FingerEvent, so both orders must change together.
enum FingerPhase { PHASE_DOWN, PHASE_UPDATE, PHASE_UP, PHASE_CANCEL };

// The bound is inclusive: finger 0 is the mouse, so finger 32 is touch id 31, the last id that
// MAX_TOUCHES allows.
constexpr int MAX_FINGER = Input::Constants::MAX_TOUCHES;

// Callers rely on this not returning: Parse, for example, dereferences its lookup results right
// after a branch that ends here.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw ScriptedInputError(where + ": " + problem);
}

void CheckFinger(const std::string& where, int finger) {
    if (finger < 0 || finger > MAX_FINGER) {
        Fail(where,
             "finger " + std::to_string(finger) + " is outside 0 to " + std::to_string(MAX_FINGER));
    }
}

void CheckFrame(const std::string& where, std::int64_t frame) {
    if (frame < 0) {
        Fail(where, "frame " + std::to_string(frame) + " is negative");
    }
}

// The object and member tests come first because reading an absent member of a const Json object
// with [] is undefined.
Vector2 ReadPoint(const Json& value, const std::string& where, const char* member) {
    if (!value.is_object() || !value.contains("x") || !value.contains("y") ||
        !value["x"].is_number() || !value["y"].is_number()) {
        Fail(where, std::string("\"") + member + "\" must be an object with numbers \"x\", \"y\"");
    }
    const Vector2 p{value["x"].get<float>(), value["y"].get<float>()};
    // Checked after the conversion, since a number can be fine as a double and still too large for
    // a float, such as 1e39.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        Fail(where, std::string("\"") + member + "\" is not a finite point");
    }
    return p;
}

// Returns the phase as written; the caller compares it with the names it accepts, four for a
// finger and two for a key or button.
std::string ReadPhase(const Json& record, const std::string& where) {
    if (!record.contains("phase") || !record["phase"].is_string()) {
        Fail(where, "\"phase\" must be a text");
    }
    return record["phase"].get<std::string>();
}

// The type test goes by how the number is written, so 3.0 is refused as well as 3.5.
int ReadInt(const Json& value, const std::string& where, const char* member) {
    if (!value.is_number_integer()) {
        Fail(where, std::string("\"") + member + "\" must be a whole number");
    }
    // Read as 64 bits first, so that 3000000000 is reported as out of range instead of being
    // narrowed to another int.
    const auto n = value.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) {
        Fail(where, std::string("\"") + member + "\" is out of range");
    }
    return static_cast<int>(n);
}

Json Point(Vector2 p) {
    Json j = Json::object();
    j["x"] = FloatToJson(p.x);
    j["y"] = FloatToJson(p.y);
    return j;
}

// Finger n of a script is the mouse (0) or the touch n - 1.
InputEvent FingerEvent(int finger, int phase, Vector2 position) {
    // The mouse has no cancel event, so PHASE_CANCEL falls to the default branch with PHASE_UP and
    // becomes a button release.
    if (finger == Input::Constants::MOUSE_FINGER_INDEX) {
        switch (phase) {
        case PHASE_DOWN:
            return InputEvent::MouseAt(Kind::MouseDown, 0, position);
        case PHASE_UPDATE:
            return InputEvent::MouseAt(Kind::MouseMove, 0, position);
        default:
            return InputEvent::MouseAt(Kind::MouseUp, 0, position);
        }
    }
    static constexpr Kind KINDS[] = {Kind::TouchDown, Kind::TouchMove, Kind::TouchUp,
                                     Kind::TouchCancel};
    // The phase is used as an index unchecked and must be one of the FingerPhase values. Finger 1
    // gives touch id 0.
    return InputEvent::TouchAt(KINDS[phase], finger - 1, position);
}

} // namespace

// Reads the text line by line and turns each non-blank line into one entry. The first member found
// in the order of the tests below decides the kind of record, so a line with both "finger" and
// "key" is a finger record and its "key" is ignored. The first bad line ends the reading with an
// exception, and no partial script is returned.
ScriptedInput ScriptedInput::Parse(std::string_view text, const std::string& sourceName) {
    ScriptedInput script;
    // The last position of each finger, for records that leave it out.
    std::map<int, Vector2> lastFingerPosition;
    // The latest mouse position from finger 0, "mouse" and "pointer" records, used by a button
    // record that gives none.
    Vector2 pointer;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On the last line find returns npos, which min turns into the text size. For "a\nb" the
        // ends are 1 and 3, and the second one stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string where = sourceName + ":" + std::to_string(lineNumber);
        // A blank line has already been counted, so line numbers in messages match the file. '\r'
        // counts as blank for files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        Json record;
        // parse_error derives from std::exception, so its handler must stay first or the more
        // general one would take its errors.
        try {
            record = ParseJson(line);
        } catch (const Json::parse_error& error) {
            Fail(where, std::string("not a JSON object: ") + error.what());
        } catch (const std::exception& error) {
            // Well-formed but no value a field can hold ("1e400").
            Fail(where, error.what());
        }
        if (!record.is_object()) {
            Fail(where, "not a JSON object");
        }
        if (!record.contains("frame")) {
            Fail(where, "\"frame\" is missing");
        }
        // ReadInt limits a frame in a file to 2147483647, though the builder methods take 64-bit
        // frames.
        const std::int64_t frame = ReadInt(record["frame"], where, "frame");
        CheckFrame(where, frame);

        if (record.contains("finger")) {
            const int finger = ReadInt(record["finger"], where, "finger");
            CheckFinger(where, finger);
            const std::string phase = ReadPhase(record, where);
            static const std::map<std::string, int> PHASES{{"down", PHASE_DOWN},
                                                           {"update", PHASE_UPDATE},
                                                           {"up", PHASE_UP},
                                                           {"cancel", PHASE_CANCEL}};
            const auto found = PHASES.find(phase);
            if (found == PHASES.end()) {
                Fail(where, "finger phase \"" + phase + "\" is not down, update, up or cancel");
            }
            // Only "up" and "cancel" may leave the position out, and only after an earlier record
            // of the same finger. Down at (100, 200) followed by a bare up gives an up at (100,
            // 200). Earlier means higher in the file, whatever the frame numbers say.
            std::optional<Vector2> at;
            if (record.contains("position")) {
                at = ReadPoint(record["position"], where, "position");
            } else if (found->second == PHASE_DOWN || found->second == PHASE_UPDATE ||
                       !lastFingerPosition.contains(finger)) {
                Fail(where, "\"position\" is missing");
            }
            // Without a position in the record, the test above has made sure that the map holds
            // this finger, so [] finds an entry and does not insert one.
            const Vector2 position = at ? *at : lastFingerPosition[finger];
            lastFingerPosition[finger] = position;
            if (finger == Input::Constants::MOUSE_FINGER_INDEX) {
                pointer = position;
            }
            script.FingerRecord(frame, finger, found->second, position);
        } else if (record.contains("key")) {
            if (!record["key"].is_string()) {
                Fail(where, "\"key\" must be a key name");
            }
            const auto key = KeyCodeFromName(record["key"].get<std::string>());
            // The lookup is exact, so "tab" fails where "Tab" is accepted.
            if (!key) {
                Fail(where, "unknown key \"" + record["key"].get<std::string>() + "\"");
            }
            const std::string phase = ReadPhase(record, where);
            if (phase != "down" && phase != "up") {
                Fail(where, "key phase \"" + phase + "\" is not down or up");
            }
            phase == "down" ? script.KeyDown(frame, *key) : script.KeyUp(frame, *key);
        } else if (record.contains("text")) {
            if (!record["text"].is_string()) {
                Fail(where, "\"text\" must be a text");
            }
            script.Text(frame, record["text"].get<std::string>());
        } else if (record.contains("mouse")) {
            const int button = ReadInt(record["mouse"], where, "mouse");
            if (button < 0 || button >= Input::Constants::MOUSE_BUTTON_COUNT) {
                Fail(where, "mouse button " + std::to_string(button) + " is outside 0 to 2");
            }
            const std::string phase = ReadPhase(record, where);
            if (phase != "down" && phase != "up") {
                Fail(where, "mouse phase \"" + phase + "\" is not down or up");
            }
            // A position given here also moves the pointer for later records: button 1 down at (5,
            // 6) and then up without a position releases at (5, 6).
            if (record.contains("position")) {
                pointer = ReadPoint(record["position"], where, "position");
            }
            script.MouseButton(frame, button, phase == "down", pointer);
        } else if (record.contains("pointer")) {
            pointer = ReadPoint(record["pointer"], where, "pointer");
            script.Pointer(frame, pointer);
        } else if (record.contains("scroll")) {
            script.Scroll(frame, ReadPoint(record["scroll"], where, "scroll"));
        } else if (record.contains("focus") || record.contains("pause")) {
            // "focus" wins when a record has both members.
            const bool focus = record.contains("focus");
            const Json& value = record[focus ? "focus" : "pause"];
            if (!value.is_boolean()) {
                Fail(where,
                     std::string("\"") + (focus ? "focus" : "pause") + "\" must be true or false");
            }
            focus ? script.Focus(frame, value.get<bool>()) : script.Pause(frame, value.get<bool>());
        } else if (record.contains("quit")) {
            // The presence of the member is enough; its value is not read.
            script.Quit(frame);
        } else {
            Fail(where, "a record needs one of \"finger\", \"key\", \"text\", \"mouse\", "
                        "\"pointer\", \"scroll\", \"focus\", \"pause\", \"quit\"");
        }
        if (end == text.size()) {
            break;
        }
    }
    return script;
}

ScriptedInput ScriptedInput::LoadFile(const std::filesystem::path& path) {
    // A folder opens as a stream on some systems and reads as nothing: it is no script either.
    std::error_code code;
    // Binary mode hands the bytes to Parse unchanged; it copes with '\r' itself, as blank space
    // here and as whitespace in JSON.
    std::ifstream in(path, std::ios::binary);
    // The error_code overload keeps is_directory from throwing a filesystem_error, so callers have
    // one exception type to catch for a path that cannot be used.
    if (!in || std::filesystem::is_directory(path, code)) {
        throw ScriptedInputError(path.string() + ": cannot be opened");
    }
    std::ostringstream text;
    // An empty file inserts nothing, which sets the fail bit on the string stream and not on the
    // file stream. It then parses as a script without entries.
    text << in.rdbuf();
    if (in.bad()) {
        throw ScriptedInputError(path.string() + ": cannot be read");
    }
    return Parse(text.str(), path.string());
}

// The single place where entries grow. Parse has checked the frame before, to name the line in its
// message; this check serves calls made from code.
ScriptedInput& ScriptedInput::Add(std::int64_t frame, InputEvent event) {
    CheckFrame("ScriptedInput", frame);
    entries.push_back({frame, std::move(event)});
    return *this;
}

// Shared by the four public finger methods and Parse. The finger is checked before FingerEvent
// turns it into a touch id, because after that step the mouse and the touches are no longer told
// apart by number.
ScriptedInput& ScriptedInput::FingerRecord(std::int64_t frame, int finger, int phase,
                                           Vector2 position) {
    CheckFinger("ScriptedInput", finger);
    return Add(frame, FingerEvent(finger, phase, position));
}

ScriptedInput& ScriptedInput::FingerDown(std::int64_t frame, int finger, Vector2 position) {
    return FingerRecord(frame, finger, PHASE_DOWN, position);
}

ScriptedInput& ScriptedInput::FingerUpdate(std::int64_t frame, int finger, Vector2 position) {
    return FingerRecord(frame, finger, PHASE_UPDATE, position);
}

ScriptedInput& ScriptedInput::FingerUp(std::int64_t frame, int finger, Vector2 position) {
    return FingerRecord(frame, finger, PHASE_UP, position);
}

ScriptedInput& ScriptedInput::FingerCancel(std::int64_t frame, int finger, Vector2 position) {
    return FingerRecord(frame, finger, PHASE_CANCEL, position);
}

ScriptedInput& ScriptedInput::KeyDown(std::int64_t frame, KeyCode key) {
    return Add(frame, InputEvent::Key(Kind::KeyDown, key));
}

ScriptedInput& ScriptedInput::KeyUp(std::int64_t frame, KeyCode key) {
    return Add(frame, InputEvent::Key(Kind::KeyUp, key));
}

ScriptedInput& ScriptedInput::Text(std::int64_t frame, std::string typed) {
    return Add(frame, InputEvent::TextEntered(std::move(typed)));
}

// The button is stored as given; Parse has limited it to 0 to 2 before calling.
ScriptedInput& ScriptedInput::MouseButton(std::int64_t frame, int button, bool down,
                                          Vector2 position) {
    return Add(frame,
               InputEvent::MouseAt(down ? Kind::MouseDown : Kind::MouseUp, button, position));
}

ScriptedInput& ScriptedInput::Pointer(std::int64_t frame, Vector2 position) {
    return Add(frame, InputEvent::MouseAt(Kind::MouseMove, 0, position));
}

// The event has no field of its own for the wheel, so the delta travels in position.
ScriptedInput& ScriptedInput::Scroll(std::int64_t frame, Vector2 delta) {
    InputEvent e;
    e.kind = Kind::Scroll;
    e.position = delta;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Focus(std::int64_t frame, bool focused) {
    return Add(frame, InputEvent::Switch(Kind::Focus, focused));
}

ScriptedInput& ScriptedInput::Pause(std::int64_t frame, bool paused) {
    return Add(frame, InputEvent::Switch(Kind::Pause, paused));
}

ScriptedInput& ScriptedInput::Quit(std::int64_t frame) {
    return Add(frame, InputEvent::Switch(Kind::Quit, true));
}

// A pinch whose second finger is -1, which makes Pinch skip every step for that finger.
ScriptedInput& ScriptedInput::Swipe(std::int64_t frame, int finger, Vector2 from, Vector2 to,
                                    int updates) {
    return Pinch(frame, finger, from, to, -1, {}, {}, updates);
}

// Adds the down, the updates and the up as separate entries. A swipe at frame 10 from x = 0 to x =
// 100 with 4 updates goes down at frame 10, is at 25, 50, 75 and 100 in frames 11 to 14, and goes
// up at frame 15. A negative number of updates counts as 0.
ScriptedInput& ScriptedInput::Pinch(std::int64_t frame, int fingerA, Vector2 fromA, Vector2 toA,
                                    int fingerB, Vector2 fromB, Vector2 toB, int updates) {
    // fingerB < 0: one finger only (a swipe).
    const int steps = std::max(updates, 0);
    FingerDown(frame, fingerA, fromA);
    if (fingerB >= 0) {
        FingerDown(frame, fingerB, fromB);
    }
    for (int i = 1; i <= steps; ++i) {
        // t runs from 1/steps to exactly 1, so the last update asks for the end point. With 0
        // steps the loop body never runs and nothing is divided by zero.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        FingerUpdate(frame + i, fingerA, Vector2::LerpUnclamped(fromA, toA, t));
        if (fingerB >= 0) {
            FingerUpdate(frame + i, fingerB, Vector2::LerpUnclamped(fromB, toB, t));
        }
    }
    // Without updates the finger never moved, so it goes up at its start point in the frame after
    // the down.
    FingerUp(frame + steps + 1, fingerA, steps > 0 ? toA : fromA);
    if (fingerB >= 0) {
        FingerUp(frame + steps + 1, fingerB, steps > 0 ? toB : fromB);
    }
    return *this;
}

// The release comes a frame later because a down and an up in the same frame would raise both
// finger events at once, with no frame between them.
ScriptedInput& ScriptedInput::Tap(std::int64_t frame, int finger, Vector2 position) {
    FingerDown(frame, finger, position);
    return FingerUp(frame + 1, finger, position);
}

ScriptedInput& ScriptedInput::KeyPress(std::int64_t frame, KeyCode key) {
    KeyDown(frame, key);
    return KeyUp(frame + 1, key);
}

// Entries can be out of frame order: two swipes both starting at frame 0 are appended one after
// the other. The sort must be stable, since swapping a down and an up of the same frame would
// change what the script does.
std::vector<ScriptedInput::Entry> ScriptedInput::SortedEntries() const {
    std::vector<Entry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return sorted;
}

// Writes records that Parse turns back into the same kinds of event. A press of finger 0 is stored
// as a mouse event, so it comes out as "mouse": 0 and its updates as "pointer", not as "finger"
// records.
std::string ScriptedInput::ToJsonLines() const {
    std::string out;
    for (const Entry& entry : SortedEntries()) {
        const InputEvent& e = entry.event;
        Json j = Json::object();
        j["frame"] = entry.frame;
        // Callers pass the touch id plus 1, the reverse of FingerEvent. The position is written
        // for every phase, so no line depends on an earlier one.
        auto finger = [&](int index, const char* phase) {
            j["finger"] = index;
            j["phase"] = phase;
            j["position"] = Point(e.position);
        };
        switch (e.kind) {
        case Kind::TouchDown:
            finger(e.id + 1, "down");
            break;
        case Kind::TouchMove:
            finger(e.id + 1, "update");
            break;
        case Kind::TouchUp:
            finger(e.id + 1, "up");
            break;
        case Kind::TouchCancel:
            finger(e.id + 1, "cancel");
            break;
        case Kind::MouseMove:
            j["pointer"] = Point(e.position);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            j["mouse"] = e.id;
            j["phase"] = e.kind == Kind::MouseDown ? "down" : "up";
            j["position"] = Point(e.position);
            break;
        case Kind::Scroll:
            j["scroll"] = Point(e.position);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            j["key"] = std::string(KeyCodeName(e.key));
            j["phase"] = e.kind == Kind::KeyDown ? "down" : "up";
            break;
        case Kind::Text:
            j["text"] = e.text;
            break;
        case Kind::Focus:
            j["focus"] = e.value;
            break;
        case Kind::Pause:
            j["pause"] = e.value;
            break;
        case Kind::Quit:
            j["quit"] = true;
            break;
        }
        // Indent -1 keeps a record on one line, and line breaks inside typed text are escaped, so
        // the file can be split at '\n'. The replace handler puts a substitute character for
        // invalid UTF-8 where dump would otherwise throw.
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
        out += '\n';
    }
    return out;
}

} // namespace Engine
