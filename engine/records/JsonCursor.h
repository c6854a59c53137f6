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
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/records/JsonObjectMap.h"
#include "engine/text/JsonNesting.h"

namespace Engine {

class JsonCursor {
public:
    using Document = nlohmann::basic_json<JsonObjectMap>;

    explicit JsonCursor(std::string_view text)
        : begin(text.data())
        , at(text.data())
        , end(text.data() + text.size()) {}
    // Over a text shared with the values read from it: Keep hands out this text itself, with no
    // copy of it.
    explicit JsonCursor(std::shared_ptr<const std::string> text)
        : JsonCursor(std::string_view(*text)) {
        kept = std::move(text);
    }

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
    // A string checked and stepped over without being decoded.
    bool SkipString() { return Peek() == '"' && Scan(nullptr); }
    // A string, number, true, false or null, as a document holds it.
    bool Scalar(Document& value);
    // A number (the next value must be one) as the double a document's number gives: an integer
    // that fits 64 bits converted from that integer, as the document holds it.
    bool Number(double& value);
    // Steps over the next value, whatever it is, checking all of it; `slice` is its text.
    bool Skip(std::string_view& slice);
    // A copy of the whole text, shared by the values read from it that keep parts of it (made the
    // first time one asks, then the same copy; the shared text itself for a cursor made over one),
    // so they can outlive the text the cursor was given; `slice`, a part of that text, is turned
    // into the same part of the copy.
    std::shared_ptr<const std::string> Keep(std::string_view& slice);
    bool Skip() {
        std::string_view slice;
        return Skip(slice);
    }

    // Where the cursor stands (at its next value, past spaces) and how deep, to come back to:
    // a reader that tries a quick read of a value and meets something it leaves to a slower one
    // returns to the value's start, however far into it the quick read got.
    struct Mark {
        const char* at = nullptr;
        std::size_t depth = 0;
    };
    Mark Here() {
        SkipSpace();
        return {at, depth};
    }
    void Return(const Mark& mark) {
        at = mark.at;
        depth = mark.depth;
    }
    // The text from the mark to where the cursor stands.
    std::string_view Since(const Mark& mark) const {
        return {mark.at, static_cast<std::size_t>(at - mark.at)};
    }

    // An object: BeginObject, then while not `done`: Key, the member's value, NextMember.
    bool BeginObject(bool& done) { return Open('{', '}', done); }
    // The next member's name (replacing `name`) and the colon after it.
    bool Key(std::string& name);
    // The same, as a view: into the text itself when the name holds no escapes, else into the
    // cursor's own copy of the decoded name, which the next Key of the cursor replaces.
    bool Key(std::string_view& name);
    // The next member's name and colon when they are exactly `printed` (a name as the writer
    // prints it, quotes and colon included: "\"value\":"), stepped over; false, with the cursor
    // where it was, for anything else (then Key reads the name). Its name is the one Key gives.
    bool PrintedKey(std::string_view printed) {
        SkipSpace();
        if (static_cast<std::size_t>(end - at) < printed.size() ||
            !SameBytes(at, printed.data(), printed.size())) {
            return false;
        }
        at += printed.size();
        return true;
    }
    // A small object of numbers exactly as the writer prints it, with no spaces: `pieces[i]` is
    // the text before the i-th number ("{\"x\":", ",\"y\":", ...), and the closing brace follows
    // the last. The numbers are read as Number reads them (in its one scan), into `values`. False,
    // with the cursor where it was, for any other text and for numbers that one scan leaves: the
    // object is then read member by member, which reads or declines it as always.
    template <std::size_t COUNT>
    bool PrintedNumbers(const std::string_view* pieces, double* values) {
        SkipSpace();
        if (depth + 1 > JsonNesting::Constants::MAX_DEPTH) {
            return false;
        }
        const char* const from = at;
        for (std::size_t i = 0; i < COUNT; ++i) {
            const std::string_view piece = pieces[i];
            // The piece and at least one byte of its number.
            if (static_cast<std::size_t>(end - at) <= piece.size() ||
                !SameBytes(at, piece.data(), piece.size())) {
                at = from;
                return false;
            }
            at += piece.size();
            if (!QuickNumber(values[i])) {
                at = from;
                return false;
            }
        }
        if (at == end || *at != '}') {
            at = from;
            return false;
        }
        ++at;
        return true;
    }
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
    // Whether the `size` bytes at `a` and at `b` are the same: from four to sixteen bytes as two
    // loads of each that overlap where the size is no power of two, in place of a call.
    static bool SameBytes(const char* a, const char* b, std::size_t size) {
        if (size >= 8 && size <= 16) {
            return SameEnds<std::uint64_t>(a, b, size);
        }
        if (size >= 4 && size < 8) {
            return SameEnds<std::uint32_t>(a, b, size);
        }
        return std::memcmp(a, b, size) == 0;
    }
    // The first and the last word of `size` bytes (at least a word) at `a` and at `b` alike.
    template <class Word>
    static bool SameEnds(const char* a, const char* b, std::size_t size) {
        Word words[4] = {};
        std::memcpy(&words[0], a, sizeof(Word));
        std::memcpy(&words[1], a + size - sizeof(Word), sizeof(Word));
        std::memcpy(&words[2], b, sizeof(Word));
        std::memcpy(&words[3], b + size - sizeof(Word), sizeof(Word));
        return ((words[0] ^ words[2]) | (words[1] ^ words[3])) == 0;
    }
    // At the opening bracket of a container one level deeper than the cursor is: false to decline
    // (too deep); `done` when the closing bracket follows at once (then stepped over).
    bool Open(char open, char close, bool& done) {
        if (Peek() != open || depth + 1 > JsonNesting::Constants::MAX_DEPTH) {
            return false;
        }
        ++depth;
        ++at;
        SkipSpace();
        done = at < end && *at == close;
        if (done) {
            ++at;
            --depth;
        }
        return true;
    }
    // After a member or an element: a comma (`done` false) or the closing bracket (`done`).
    bool Next(char close, bool& done) {
        SkipSpace();
        if (at < end && (*at == ',' || *at == close)) {
            done = *at++ == close;
            if (done) {
                --depth;
            }
            return true;
        }
        return false;
    }
    bool Colon();
    // The string at `at` (its opening quote), checked and stepped over; decoded into `text` when
    // it is not null. `escaped` tells whether it held an escape.
    bool Scan(std::string* text);
    bool Literal(std::string_view word);
    bool MultiByte();
    bool Hex4(std::uint32_t& value);
    // An escape at `at` (its backslash), decoded into `text` when it is not null.
    bool Escape(std::string* text);
    bool Unicode(std::string* text);
    // The text of a number at `at`, stepped over; `integer` when it has no fraction or exponent.
    bool NumberText(const char*& start, bool& integer, bool& exponent);
    bool Number(Document& value);
    // Number(double&) in one scan where that gives the same double; false, with the cursor where
    // it was, where it does not or the text is declined.
    bool QuickNumber(double& value);
    // A number checked as Number checks it, without making its value where it cannot be out of
    // range.
    bool SkipNumber();

    const char* begin;
    const char* at;
    const char* end;
    std::shared_ptr<const std::string> kept;
    std::size_t depth = 0;
    bool escaped = false;
    std::string scratch; // a decoded name that held escapes (Key)
};

} // namespace Engine
