/*
 * Turns text with inline tags into a flat list of characters that each carry their own style.
 * Parsing walks the decoded characters; a recognised tag changes a set of style stacks or adds a
 * sprite and produces no text of its own, while an unrecognised one stays in the output as
 * written. Each character copies the tops of the stacks at that moment, so callers need no
 * knowledge of tags. Byte offsets into the source are kept throughout, linking each result to its
 * place in the input.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "engine/render/TextLayout.h"
#include "engine/text/Hex.h"

namespace Engine::Ui {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are compared exactly, so "Red" with a capital is not found.
constexpr NamedColor NAMED_COLORS[] = {
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

std::string_view Trim(std::string_view s) {
    // The cast matters: isspace is undefined for negative values, which bytes above 127 have where
    // char is signed.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Only a matching pair is removed, and the length check keeps a single quote character from
    // being taken as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

// One stack per property, so closing a tag restores the value around it. For bold and italic only
// the depth counts: text is bold while the stack is not empty.
struct Style {
    std::vector<bool> bold;
    std::vector<bool> italic;
    std::vector<float> size;
    std::vector<Color> color;
};

// Applies one tag's body (between '<' and '>'); false when it is not a known tag.
bool ApplyTag(std::string_view body, Style& style, std::string& sprite) {
    body = Trim(body);
    // Reports success even on an empty stack, so a stray closing tag disappears instead of showing
    // up as text.
    const auto pop = [](auto& stack) {
        if (!stack.empty()) {
            stack.pop_back();
        }
        return true;
    };
    if (body == "b") {
        style.bold.push_back(true);
        return true;
    }
    if (body == "i") {
        style.italic.push_back(true);
        return true;
    }
    if (body == "/b") {
        return pop(style.bold);
    }
    if (body == "/i") {
        return pop(style.italic);
    }
    if (body == "/size") {
        if (style.size.size() > 1) { // the base size stays
            style.size.pop_back();
        }
        return true;
    }
    if (body == "/color") {
        return pop(style.color);
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    const std::string_view key = Trim(body.substr(0, eq));
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (key == "size") {
        float n = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        // Returning false makes the caller print the tag literally, which is what happens to a
        // zero, negative or unreadable size.
        if (error != std::errc() || n <= 0) {
            return false;
        }
        if (end != value.data() + value.size()) {
            if (std::string_view(
                    end, static_cast<std::size_t>(value.data() + value.size() - end)) == "%" &&
                !style.size.empty()) {
                // Percentages apply to the size in force, so they compound: from 20, 150% gives
                // 30, and 50% inside that gives 15.
                n = style.size.back() * n / 100.0f;
            } else {
                return false;
            }
        }
        style.size.push_back(n);
        return true;
    }
    if (key == "color") {
        const std::optional<Color> c = RichText::ParseColor(value);
        if (!c) {
            return false;
        }
        style.color.push_back(*c);
        return true;
    }
    // <sprite name="x"> reads as the key "sprite name".
    if (key.substr(0, 6) == "sprite" && Trim(key.substr(6)) == "name") {
        sprite = std::string(value);
        // An empty name is refused because the caller takes an empty string to mean that no sprite
        // was requested.
        return !sprite.empty();
    }
    return false;
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        int digits[8] = {};
        // Stops at 8 to stay within the array; longer strings are turned down by the length checks
        // below.
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
            digits[i] = HexDigitValue(hex[i]);
            if (digits[i] < 0) {
                return std::nullopt;
            }
        }
        // Multiplying by 17 repeats the digit: 8 becomes 136, the same as hex 88, and f becomes
        // 255.
        if (hex.size() == 3) {
            return Color{static_cast<float>(digits[0] * 17) / 255.0f,
                         static_cast<float>(digits[1] * 17) / 255.0f,
                         static_cast<float>(digits[2] * 17) / 255.0f, 1.0f};
        }
        if (hex.size() == 6 || hex.size() == 8) {
            const auto byte = [&](int i) {
                // Joins two digits into one channel: "80" is 8 * 16 + 0 = 128, about 0.5.
                return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f;
            };
            return Color{byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
        }
        return std::nullopt;
    }
    for (const NamedColor& named : NAMED_COLORS) {
        if (named.name == value) {
            return named.color;
        }
    }
    return std::nullopt;
}

std::vector<RichCharacter> RichText::Parse(std::string_view text, float size, bool markup) {
    const auto decoded = TextLayout::Decode(text);
    std::vector<RichCharacter> out;
    out.reserve(decoded.size());
    Style style;
    style.size.push_back(size);
    const auto add = [&](char32_t cp, std::size_t byte, std::string sprite) {
        RichCharacter c;
        // A sprite occupies one character, the Unicode object replacement character, so it takes
        // up one position in the list like a letter.
        c.codepoint = sprite.empty() ? cp : U'\uFFFC';
        c.sprite = std::move(sprite);
        c.bold = !style.bold.empty();
        c.italic = !style.italic.empty();
        // Safe to read without a check because the base size is pushed before parsing and the
        // closing size tag never removes the last entry.
        c.size = style.size.back();
        if (!style.color.empty()) {
            c.color = style.color.back();
        }
        c.byteIndex = byte;
        out.push_back(std::move(c));
    };
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const auto [cp, byte] = decoded[i];
        if (markup && cp == U'<') {
            // Searching raw bytes works since '<' and '>' are ASCII and cannot occur inside a
            // multi-byte UTF-8 sequence.
            const std::size_t close = text.find('>', byte);
            const std::size_t nextOpen = text.find('<', byte + 1);
            // Another '<' before the '>' means this one opens no tag: in "a < b <b>" the first is
            // kept as text and the second starts bold.
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string sprite;
                if (ApplyTag(text.substr(byte + 1, close - byte - 1), style, sprite)) {
                    if (!sprite.empty()) {
                        add(0, byte, std::move(sprite));
                    }
                    // Moves to the character at the closing '>'; the loop's own increment then
                    // steps past it.
                    while (i + 1 < decoded.size() && decoded[i + 1].second <= close) {
                        ++i;
                    }
                    continue;
                }
            }
        }
        add(cp, byte, {});
    }
    return out;
}

std::size_t RichText::Utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (const auto& [cp, byte] : TextLayout::Decode(utf8)) {
        // Code points above 0xFFFF need a surrogate pair in UTF-16, so a letter followed by an
        // emoji such as U+1F600 counts 3.
        n += cp > 0xFFFF ? 2 : 1;
    }
    return n;
}

} // namespace Engine::Ui
