/*
 * Converts between key codes and their text names through one table indexed by the numeric value
 * of the code. Code to name is a direct index; name to code is a linear search for an exact match,
 * case included. ScriptedInput.cpp uses both directions, so these names are part of the script
 * file format.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cstddef>

namespace Engine {

namespace {

// The order must follow the KeyCode enumerators, because a name's index is its key's value.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> NAMES{
    "",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "BackQuote",
    "Minus",
    "Equals",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Semicolon",
    "Quote",
    "Comma",
    "Period",
    "Slash",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "KeypadEnter"};

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // The bounds test also covers a negative value, which the cast turns into a huge index.
    return index < NAMES.size() ? NAMES[index] : std::string_view{};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    // Index 0 is skipped because its entry holds no name.
    for (std::size_t i = 1; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

} // namespace Engine
