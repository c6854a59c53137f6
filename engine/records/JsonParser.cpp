#include "engine/records/JsonParser.h"

#include <string>
#include <utility>

#include "engine/records/JsonCursor.h"

namespace Engine {

namespace {

// Recursive descent over the cursor's checked steps; false declines the whole text.
bool Value(JsonCursor& cursor, Json& out) {
    bool done = false;
    switch (cursor.Peek()) {
    case '{': {
        out = Json(Json::value_t::object);
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        if (!cursor.BeginObject(done)) {
            return false;
        }
        while (!done) {
            std::string key;
            // A repeated name keeps its first place and takes the new value, as the library does.
            if (!cursor.Key(key) || !Value(cursor, members[std::move(key)]) ||
                !cursor.NextMember(done)) {
                return false;
            }
        }
        return true;
    }
    case '[': {
        out = Json(Json::value_t::array);
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        if (!cursor.BeginArray(done)) {
            return false;
        }
        while (!done) {
            items.emplace_back();
            if (!Value(cursor, items.back()) || !cursor.NextElement(done)) {
                return false;
            }
        }
        return true;
    }
    default:
        return cursor.Scalar(out);
    }
}

} // namespace

std::optional<Json> JsonParser::Parse(std::string_view text) {
    Json document;
    JsonCursor cursor(text);
    if (!Value(cursor, document) || !cursor.AtEnd()) {
        return std::nullopt;
    }
    return document;
}

} // namespace Engine
