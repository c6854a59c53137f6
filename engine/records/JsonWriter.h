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

#include <cstdint>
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
    /// Appends to `buffer`; what it held stays in front.
    explicit JsonWriter(std::string& buffer) : out(buffer) {}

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
        out.append(first ? withComma.substr(1) : withComma);
        first = true;
    }

    void Null() { Literal("null"); }
    void Bool(bool value) { Literal(value ? "true" : "false"); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    /// A finite number in the document's shortest round-trip form ("0.37", "3.0", "1e+20"); a
    /// number that is not finite is written as null, as a document does.
    void Double(double value);
    /// Throws the document's type error (316) when the text is not valid UTF-8.
    void String(std::string_view text);
    /// JSON text already printed (one whole value), written as it is.
    void Raw(std::string_view text);

    std::string& Buffer() { return out; }

private:
    void Open(char bracket) {
        BeforeValue();
        out.push_back(bracket);
        first = true;
    }
    void Close(char bracket) {
        out.push_back(bracket);
        first = false;
    }
    void Literal(std::string_view text) {
        BeforeValue();
        out.append(text);
    }
    void BeforeValue() {
        if (!first) {
            out.push_back(',');
        }
        first = false;
    }
    void Escaped(std::string_view text);

    std::string& out;
    // Nothing written yet at this level (or a key was just written): no comma before the next.
    bool first = true;
};

} // namespace Engine
