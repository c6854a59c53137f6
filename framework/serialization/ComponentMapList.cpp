#include "framework/serialization/ComponentMapList.h"

#include <stdexcept>

namespace Tolv::EntityUtilities {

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
    while (!done) {
        // Each element as a map of it is read: null (an empty map) or an object of any values.
        if (cursor.Peek() == 'n') {
            if (!Engine::Detail::ReadTextNull(cursor, [] {})) {
                return false;
            }
        } else if (cursor.Peek() != '{' || !cursor.Skip()) {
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
