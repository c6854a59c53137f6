#pragma once
// How deeply a JSON text nests its arrays and objects, found without parsing it. Documents that
// nest deeper than a reader allows are refused before they are built: copying, writing out and
// reading a document into records all recurse once per level, so a hostile or damaged file of
// tens of thousands of levels would otherwise exhaust the stack.

#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine {

class JsonNesting {
public:
    class Constants {
    public:
        // Far beyond any document the game writes, far below what the stack can take.
        static constexpr std::size_t MAX_DEPTH = 256;
    };

    // The byte offset of the first bracket that opens a level deeper than `maxDepth`, if any.
    // Brackets inside strings do not count; the text need not be valid JSON.
    static constexpr std::optional<std::size_t>
    FindTooDeep(std::string_view text, std::size_t maxDepth = Constants::MAX_DEPTH) {
        std::size_t depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > maxDepth) {
                    return i;
                }
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            }
        }
        return std::nullopt;
    }

    // The message readers report for such a document.
    static constexpr std::string_view TOO_DEEP_MESSAGE =
        "the document nests arrays and objects more than 256 levels deep";
    static_assert(Constants::MAX_DEPTH == 256, "keep the message in step with the limit");
};

} // namespace Engine
