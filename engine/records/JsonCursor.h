#pragma once
// A cursor that steps through JSON text value by value, checking it as it goes by the rules of
// the quick parser (engine/records/JsonParser.h): the grammar, UTF-8, escapes, nesting no deeper
// than JsonNesting allows, numbers within a double's range. JsonParser builds its documents with
// it, and readers that take a record's members straight from the text use it so that no
// document is built for them (ReadJsonText, engine/records/Json.h).
//
// Every step returns false when the text is declined; the reader then reads the text through
// ParseJson, which builds the document or reports the fault as it always did.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/records/JsonObjectMap.h"

namespace Engine {

class JsonCursor {
public:
    using Document = nlohmann::basic_json<JsonObjectMap>;

    explicit JsonCursor(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

    // The first character of the next value after spaces, or '\0' at the end of the text.
    char Peek() {
        SkipSpace();
        return at < end ? *at : '\0';
    }
    // Whether only spaces are left.
    bool AtEnd() {
        SkipSpace();
        return at == end;
    }

    // A string (the next value must be one), decoded into `text`, which it replaces.
    bool String(std::string& text);
    // A string, number, true, false or null, as a document holds it.
    bool Scalar(Document& value);
    // Steps over the next value, whatever it is, checking all of it; `slice` is its text.
    bool Skip(std::string_view& slice);
    bool Skip() {
        std::string_view slice;
        return Skip(slice);
    }

    // An object: BeginObject, then while not `done`: Key, the member's value, NextMember.
    bool BeginObject(bool& done) { return Open('{', '}', done); }
    // The next member's name (replacing `name`) and the colon after it.
    bool Key(std::string& name);
    bool NextMember(bool& done) { return Next('}', done); }
    // An array: BeginArray, then while not `done`: the element's value, NextElement.
    bool BeginArray(bool& done) { return Open('[', ']', done); }
    bool NextElement(bool& done) { return Next(']', done); }

private:
    void SkipSpace() {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) {
            ++at;
        }
    }
    bool Open(char open, char close, bool& done);
    bool Next(char close, bool& done);
    bool Literal(std::string_view word);
    bool MultiByte();
    bool Hex4(std::uint32_t& value);
    bool Escape(std::string& text);
    bool Number(Document& value);

    const char* at;
    const char* end;
    std::size_t depth = 0;
    std::string scratch; // the strings Skip steps over
};

} // namespace Engine
