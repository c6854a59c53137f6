#include "framework/serialization/ComponentMapList.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tolv::EntityUtilities {

namespace {

// The layout that the maps of a printed list share: the text between a map's strings and numbers
// (its braces, member names, commas, literals and spaces), learned from a map the cursor's Skip
// checked. A map laid out alike is checked by comparing that text byte for byte and stepping over
// only its strings and numbers, each with Skip: as JSON's grammar does not depend on which string
// or number stands where a value does, the map is then one Skip takes. Any other text is stepped
// over by Skip, whose map the layout then learns, so the answer is always Skip's.
class MapLayout {
public:
    bool Skip(Engine::JsonCursor& cursor) {
        // Learning stops for a list whose maps are laid out alike too seldom for it to pay.
        constexpr std::size_t MISSES_ALLOWED = 8;
        const Engine::JsonCursor::Mark start = cursor.Here();
        if (learned && start.depth == depth) {
            if (SkipAlike(cursor)) {
                ++matched;
                return true;
            }
            cursor.Return(start);
            ++missed;
        }
        learned = false;
        std::string_view map;
        if (!cursor.Skip(map)) {
            return false;
        }
        if (missed <= matched + MISSES_ALLOWED) {
            Learn(map, start.depth);
        }
        return true;
    }

private:
    bool SkipAlike(Engine::JsonCursor& cursor) const {
        std::size_t from = 0;
        for (std::size_t i = 0; i <= values; ++i) {
            const std::string_view piece = std::string_view(pieces).substr(from, ends[i] - from);
            from = ends[i];
            if (!cursor.PrintedKey(piece)) {
                return false;
            }
            // A string, number or literal: a container would nest deeper than the layout's
            // own levels, which a step over it alone does not count.
            if (i < values) {
                const char next = cursor.Peek();
                if (next == '"' ? !cursor.SkipString()
                                : next == '{' || next == '[' || !cursor.Skip()) {
                    return false;
                }
            }
        }
        return true;
    }

    // The layout of a map's checked text: a string ends at its first quote with no backslash
    // before it, a number at the first byte that cannot be part of one, and a string followed by
    // a colon (after spaces) is a member's name.
    void Learn(std::string_view map, std::size_t atDepth) {
        constexpr std::size_t MAX_VALUES = 256; // a larger map is not worth a layout
        pieces.clear();
        ends.clear();
        values = 0;
        depth = atDepth;
        const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        const char* p = map.data();
        const char* const stop = p + map.size();
        const char* run = p; // where the piece being read starts
        const auto value = [&](const char* valueStart, const char* valueEnd) {
            pieces.append(run, valueStart);
            ends.push_back(pieces.size());
            ++values;
            run = valueEnd;
        };
        while (p < stop) {
            if (*p == '"') {
                const char* q = p + 1;
                while (q < stop && *q != '"') {
                    q += *q == '\\' ? 2 : 1;
                }
                ++q;
                const char* after = q;
                while (after < stop && isSpace(*after)) {
                    ++after;
                }
                if (after == stop || *after != ':') {
                    value(p, q);
                }
                p = q;
            } else if (*p == '-' || isDigit(*p)) {
                const char* q = p;
                while (q < stop && (isDigit(*q) || *q == '.' || *q == 'e' || *q == 'E' ||
                                    *q == '+' || *q == '-')) {
                    ++q;
                }
                value(p, q);
                p = q;
            } else {
                ++p;
            }
            if (values > MAX_VALUES) {
                return;
            }
        }
        pieces.append(run, stop);
        ends.push_back(pieces.size());
        learned = true;
    }

    std::string pieces;            // the text between the values, one piece after another
    std::vector<std::size_t> ends; // where each piece ends in `pieces`
    std::size_t values = 0;        // the strings and numbers, one between each two pieces
    std::size_t depth = 0;         // the cursor's depth the layout was learned at
    bool learned = false;
    std::size_t matched = 0;
    std::size_t missed = 0;
};

} // namespace

void ComponentMapList::Checked(bool step) {
    if (!step) {
        throw std::logic_error("A component map list's checked text no longer reads as a list");
    }
}

bool ComponentMapList::ReadText(Engine::JsonCursor& cursor) {
    *this = ComponentMapList();
    if (cursor.Peek() == 'n') {
        return Engine::Detail::ReadTextNull(cursor, [] {});
    }
    const Engine::JsonCursor::Mark start = cursor.Here();
    bool done = false;
    if (!cursor.BeginArray(done)) {
        return false;
    }
    std::size_t read = 0;
    // The maps of a printed list are mostly laid out alike, which makes checking them quicker.
    MapLayout layout;
    while (!done) {
        // Each element as a map of it is read: null (an empty map) or an object of any values.
        if (cursor.Peek() == 'n') {
            if (!Engine::Detail::ReadTextNull(cursor, [] {})) {
                return false;
            }
        } else if (cursor.Peek() != '{' || !layout.Skip(cursor)) {
            return false;
        }
        ++read;
        if (!cursor.NextElement(done)) {
            return false;
        }
    }
    std::string_view slice = cursor.Since(start);
    source = cursor.Keep(slice);
    text = slice;
    count = read;
    return true;
}

ComponentMap ComponentMapList::ReadMap(Engine::JsonCursor& cursor,
                                       const std::shared_ptr<const std::string>& source) {
    // As the map's own codec reads it: members in text order, a repeated name keeping its first
    // place and taking the last value; each value kept as its text.
    constexpr std::size_t SMALL_OBJECT = 4;
    ComponentMap map;
    if (cursor.Peek() == 'n') {
        Checked(cursor.Skip());
        return map;
    }
    bool done = false;
    Checked(cursor.BeginObject(done));
    if (!done) {
        map.reserve(SMALL_OBJECT);
    }
    std::string key;
    std::string_view value;
    while (!done) {
        Checked(cursor.Key(key) && cursor.Skip(value));
        map.insert_or_assign(std::move(key), ComponentValue::FromText(source, value));
        Checked(cursor.NextMember(done));
    }
    return map;
}

void ComponentMapList::MakeMaps() const {
    Maps list;
    list.reserve(count);
    ForEachElement(
        [&](Engine::JsonCursor& cursor, std::size_t) { list.push_back(ReadMap(cursor, source)); });
    maps = std::move(list);
    made = true;
}

void ComponentMapList::GiveUpText() {
    if (!made) {
        MakeMaps();
    }
    source.reset();
    text = {};
    count = 0;
    made = false;
}

} // namespace Tolv::EntityUtilities
