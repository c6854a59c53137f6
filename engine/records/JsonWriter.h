#pragma once
// Writes compact JSON text straight into a caller's buffer, one value after another, with the
// bytes a document of the same values prints (Json::dump() without indentation; a float prints
// its own shortest digits, Engine::WriteFloatText) and its error for text that is not UTF-8. Records
// with field tables, the standard containers and the engine's value types write through it
// (Engine::WriteJson in engine/records/Json.h), so a save is printed in one pass without a
// document being built first.
//
//   std::string text;
//   Engine::JsonWriter writer(text);
//   writer.BeginObject();
//   writer.Key("id");
//   writer.String("u-1");
//   writer.EndObject();            // text == R"({"id":"u-1"})"
//
// The writer adds the commas and the colons; it does not check that keys and values alternate.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Engine {

/// A member name printed once, ahead of the writing, as JsonWriter::Key prints it after another
/// member: a comma, then the name escaped between its quotes, then the colon (`,"name":`). Field
/// tables and entity lists keep their names so, and the writer copies them without looking at
/// the name again. Throws the document's type error (316) when the name is not valid UTF-8.
class JsonPrintedKey {
public:
    explicit JsonPrintedKey(std::string_view name);
    /// `,"name":`.
    std::string_view Text() const { return text; }

private:
    std::string text;
};

class JsonWriter {
public:
    /// Appends to `buffer`; what it held stays in front. While a value is being written the
    /// buffer holds room past the text; its size is the text's again once a whole value has
    /// been written at the top level, when Buffer() is called and when the writer is gone.
    explicit JsonWriter(std::string& buffer) : out(buffer) {}
    /// Writes from the start of `buffer`, over the bytes it holds, which are the first room:
    /// a buffer kept from an earlier text is reused without its bytes being zeroed again as
    /// they would be to grow it from empty. Its size is the text's once settled, as above.
    struct WriteOver {};
    JsonWriter(std::string& buffer, WriteOver) : out(buffer) {
        if (!out.empty()) {
            at = out.data();
            end = out.data() + out.size();
        }
    }
    ~JsonWriter() { Settle(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    /// A member name; the next value written is its value.
    void Key(std::string_view name);
    /// The same member name, printed ahead (JsonPrintedKey).
    void Key(const JsonPrintedKey& key) { PrintedKey(key.Text()); }
    /// A member name already printed as JsonPrintedKey::Text() holds it, comma first (`,"x":`);
    /// the comma is left out where no comma goes.
    void PrintedKey(std::string_view withComma) {
        const std::size_t skip = first ? 1 : 0;
        Put(withComma.data() + skip, withComma.size() - skip);
        first = true;
    }

    /// The start of a value printed ahead: `{"first":` (`opens` true) or a whole value such as
    /// `{}` (`opens` false).
    void PrintedOpening(std::string_view text, bool opens) {
        BeforeValue();
        Put(text);
        Opened(opens);
    }

    void Null() { Literal("null", 4); }
    void Bool(bool value) { value ? Literal("true", 4) : Literal("false", 5); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    /// A finite number in the document's shortest round-trip form ("0.37", "3.0", "1e+20"); a
    /// number that is not finite is written as null, as a document does.
    void Double(double value);
    /// Throws the document's type error (316) when the text is not valid UTF-8.
    void String(std::string_view text);
    /// JSON text already printed (one whole value), written as it is.
    void Raw(std::string_view text);
    /// One whole value printed in place by `print(first, last)`, which writes at most `most`
    /// bytes from `first` and returns the end of what it wrote.
    template <class Print>
    void Printed(std::size_t most, Print print) {
        BeforeValue();
        char* room = Room(most);
        at = print(room, room + most);
        EndValue();
    }

    /// The text written so far (its size settled).
    std::string& Buffer() {
        Settle();
        return out;
    }

private:
    void Open(char bracket) {
        BeforeValue();
        Put(bracket);
        first = true;
        ++depth;
    }
    void Close(char bracket) {
        Put(bracket);
        first = false;
        --depth;
        EndValue();
    }
    // After printed text that opened an object and named its first member, or that was a whole
    // value.
    void Opened(bool opens) {
        if (opens) {
            ++depth;
            first = true;
        } else {
            first = false;
            EndValue();
        }
    }
    void Literal(const char* text, std::size_t size) {
        BeforeValue();
        Put(text, size);
        EndValue();
    }
    void BeforeValue() {
        if (!first) {
            Put(',');
        }
        first = false;
    }
    // A value at the top level is whole: the buffer's size becomes the text's.
    void EndValue() {
        if (depth == 0) {
            Settle();
        }
    }
    void Escaped(std::string_view text);

    // At least `size` bytes (and one more) of room at `at`.
    char* Room(std::size_t size) {
        if (static_cast<std::size_t>(end - at) <= size) {
            Grow(size);
        }
        return at;
    }
    void Put(char c) {
        *Room(1) = c;
        ++at;
    }
    void Put(const char* text, std::size_t size) {
        std::memcpy(Room(size), text, size);
        at += size;
    }
    void Put(std::string_view text) { Put(text.data(), text.size()); }
    void Grow(std::size_t size);
    void Settle() {
        if (at != nullptr) {
            SettleText();
        }
    }
    void SettleText();

    std::string& out;
    // The end of the text and of the room in `out` past it; both null while out's size is the
    // text's.
    char* at = nullptr;
    char* end = nullptr;
    // Bytes of room the next growth adds at least; doubled at each growth up to a limit, so a
    // short value costs little room and a long text grows rarely.
    std::size_t step = 256;
    int depth = 0;
    // Nothing written yet at this level (or a key was just written): no comma before the next.
    bool first = true;
};

} // namespace Engine
