#pragma once
// JSON conventions of the game's stored records, configuration files and payloads.
//
//  - `Engine::Json` is the document type: members stay in the order they were written or read,
//    which matters for configuration files, component maps, save records and event payloads,
//    and finding or adding a member takes constant time (engine/records/JsonObjectMap.h).
//  - `ParseJson(text)` is how every reader turns text into a document: it refuses documents
//    nested deeper than JsonNesting allows (as Json::parse_error, like any other bad JSON) and
//    numbers beyond a double's range (as JsonReadError, naming the number's path).
//  - `ToJson(value)` / `FromJson(json, value)` convert through `JsonCodec<T>`, which knows:
//    bool, integers, float (written in its shortest round-trip form: 0.1f writes 0.1; a finite
//    number beyond a float's range is refused), double (infinities and NaN, which JSON numbers
//    cannot hold, are written as the texts "Infinity", "-Infinity" and "NaN" and read back),
//    std::string, enumerations (as numbers; read from a number or, when names are declared with
//    TOLV_ENUM_NAMES, a member name), std::optional (absent <-> null), std::unique_ptr and
//    std::shared_ptr (null <-> null), std::vector, std::map / std::unordered_map / OrderedMap
//    (JSON objects; keys may be strings, integers or enumerations), Vector2/3 and Vector2Int/3Int
//    ({"x","y"[,"z"]}, read back by member name), dates (std::chrono::system_clock time points,
//    ISO 8601 text in UTC; dates beyond the clock's range, about 1678 to 2262, are refused),
//    Json itself, and every record that declares a field table
//    (engine/records/FieldTable.h).
//  - Reading is by member name; members a type does not know are ignored; missing members keep
//    what the target held (its defaults for a fresh object); a value of the wrong kind throws
//    JsonReadError naming its path.
//  - Nulls are written out (an absent optional is a member with the value null).
//
// Other types join by specialising JsonCodec<T> with
//   static Json Write(const T&);  static void Read(const Json&, T&);
// and, to be printed without a document (JsonWriter), optionally
//   static void WriteText(JsonWriter&, const T&);   // the bytes of Write(value).dump() (floats: below)
// and, to take parts of a document that is read once and dropped (FromJsonText), optionally
//   static void ReadOwned(Json&, T&);               // as Read; may move out of the document
// and, to be read straight from text without a document (ReadJsonText), optionally
//   static bool ReadText(JsonCursor&, T&);          // as Read of the cursor's next value; false
//                                                   // when the text is declined

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/records/JsonCursor.h"
#include "engine/records/JsonObjectMap.h"
#include "engine/records/JsonReadError.h"
#include "engine/records/JsonWriter.h"
#include "engine/records/OrderedMap.h"

namespace Engine {

using Json = nlohmann::basic_json<JsonObjectMap>;
using DateTime = std::chrono::system_clock::time_point;

template <class T, class Enable = void>
struct JsonCodec; // no definition: a type without a codec cannot be converted

template <class T>
concept JsonCodable = requires(const T& value, const Json& json, T& target) {
    { JsonCodec<T>::Write(value) } -> std::same_as<Json>;
    JsonCodec<T>::Read(json, target);
};

// Types that can be the keys of JSON objects (written as their text forms).
template <class K>
concept JsonKey = std::is_same_v<K, std::string> || std::is_enum_v<K> ||
                  (std::is_integral_v<K> && !std::is_same_v<K, bool>);

template <class T>
Json ToJson(const T& value) {
    static_assert(
        JsonCodable<T>,
        "this type has no JSON codec: give it a field table or a JsonCodec specialisation");
    return JsonCodec<T>::Write(value);
}

template <class T>
void FromJson(const Json& json, T& target) {
    static_assert(
        JsonCodable<T>,
        "this type has no JSON codec: give it a field table or a JsonCodec specialisation");
    JsonCodec<T>::Read(json, target);
}

// Reads a document the caller gives up: codecs with a ReadOwned move the parts they keep (JSON
// values held as they are) out of it instead of copying them; the others read it as FromJson.
template <class T>
void FromJsonOwned(Json&& json, T& target) {
    if constexpr (requires { JsonCodec<T>::ReadOwned(json, target); }) {
        JsonCodec<T>::ReadOwned(json, target);
    } else {
        FromJson(json, target);
    }
}

// Reads the cursor's next value into the target straight from the text: through the codec's
// ReadText when it has one (records with field tables, lists, maps, optionals, strings, the
// vector types), else through a document of that value alone. False when the cursor declines
// the text; a value that does not fit throws JsonReadError. After false or a throw the target may
// hold part of the value, so a caller reads the whole text again through a document into a fresh
// target, which reports the fault as FromJson does (FromJsonText).
template <class T>
bool ReadJsonText(JsonCursor& cursor, T& target);

template <class T>
concept JsonTextReadable = requires(JsonCursor& cursor, T& target) {
    { JsonCodec<T>::ReadText(cursor, target) } -> std::same_as<bool>;
};

template <class T>
T FromJson(const Json& json) {
    T target{};
    FromJson(json, target);
    return target;
}

namespace Detail {

// The text of a document, as a value of the writer's current level.
void WriteDocument(JsonWriter& writer, const Json& json);

// A buffer of the thread kept from one print to the next, so a large record does not grow a new
// one each time; null while a print on this thread holds it (a codec printing inside another).
std::string* TakeScratchText();
void ReturnScratchText(std::string* scratch);

} // namespace Detail

// Prints a value through its codec's WriteText when it has one, else through its document.
template <class T>
void WriteJsonText(JsonWriter& writer, const T& value) {
    static_assert(
        JsonCodable<T>,
        "this type has no JSON codec: give it a field table or a JsonCodec specialisation");
    if constexpr (requires { JsonCodec<T>::WriteText(writer, value); }) {
        JsonCodec<T>::WriteText(writer, value);
    } else {
        Detail::WriteDocument(writer, JsonCodec<T>::Write(value));
    }
}

// Compact text (indent < 0) or indented text of a value. The compact text is printed in one pass
// (no document is built for what has a WriteText): ToJson(value).dump(), floats as WriteFloatText.
template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    if (indent >= 0) {
        return ToJson(value).dump(indent);
    }
    std::string* scratch = Detail::TakeScratchText();
    if (scratch == nullptr) {
        std::string text;
        {
            JsonWriter writer(text);
            WriteJsonText(writer, value);
        }
        return text;
    }
    try {
        JsonWriter writer(*scratch);
        WriteJsonText(writer, value);
    } catch (...) {
        Detail::ReturnScratchText(scratch);
        throw;
    }
    std::string text(*scratch);
    Detail::ReturnScratchText(scratch);
    return text;
}

// Parses a document. Bad JSON and nesting deeper than JsonNesting::Constants::MAX_DEPTH throw
// Json::parse_error; a number beyond a double's range ("1e400") throws JsonReadError naming its
// path ("castle_1.CastleConfig.index: number 1e400 is out of range").
Json ParseJson(std::string_view text);

// Parses the text (Json::parse_error on bad JSON) and reads it into the target.
template <class T>
void FromJsonText(std::string_view text, T& target) {
    FromJsonOwned(ParseJson(text), target);
}

namespace Detail {

// The whole text read straight into the target (ReadJsonText); false when it was declined or a
// value did not fit.
template <class T>
bool ReadWholeText(JsonCursor& cursor, T& target) {
    try {
        return ReadJsonText(cursor, target) && cursor.AtEnd();
    } catch (const std::exception&) {
        return false;
    }
}
template <class T>
bool ReadWholeText(std::string_view text, T& target) {
    JsonCursor cursor(text);
    return ReadWholeText(cursor, target);
}

} // namespace Detail

// Types that can be read straight from text are, without a document; text that is declined or
// holds a value that does not fit is read again through its document into a fresh value, so
// the result and any error are those of the document's read.
template <class T>
T FromJsonText(std::string_view text) {
    if constexpr (JsonTextReadable<T>) {
        T target{};
        if (Detail::ReadWholeText(text, target)) {
            return target;
        }
    }
    T target{};
    FromJsonText(text, target);
    return target;
}

// The same for a text the reader may share: values that keep parts of their text (component
// values, saved lists) share this one instead of a copy of it.
template <class T>
T FromJsonText(std::shared_ptr<const std::string> text) {
    if constexpr (JsonTextReadable<T>) {
        T target{};
        JsonCursor cursor(text);
        if (Detail::ReadWholeText(cursor, target)) {
            return target;
        }
    }
    T target{};
    FromJsonText(std::string_view(*text), target);
    return target;
}

// ---- text forms shared with other code (console, script texts) ---------------------------------

// Shortest text that reads back as the same float ("0.1", "1e-45", "3").
std::string FloatToText(float value);
// Shortest text that reads back as the same double.
std::string DoubleToText(double value);
// The JSON number of the shortest round-trip form of a float; "Infinity", "-Infinity" or "NaN"
// for a value no JSON number can hold.
Json FloatToJson(float value);
// A double as a JSON number, or as one of those texts.
Json DoubleToJson(double value);
// Reads a number, or one of those texts, into a double; nothing for other values.
std::optional<double> DoubleFromJson(const Json& json);
// Print FloatToJson(value) and DoubleToJson(value); a float with its own shortest digits, which
void WriteFloatText(JsonWriter& writer, float value); // read back as the same double and float
void WriteDoubleText(JsonWriter& writer, double value);

// ISO 8601 text of an instant in UTC, with up to seven fraction digits and no trailing zeros:
// "2024-03-05T14:07:09.25Z".
std::string DateTimeToText(DateTime value);
// Reads ISO 8601 date-time text with an optional fraction and an optional "Z" or +hh:mm / -hh:mm
// offset (no offset means UTC). Throws JsonReadError on any other text.
DateTime DateTimeFromText(std::string_view text);

// ---- enumeration names ---------------------------------------------------------------------------

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// Declares member names of an enumeration for reading names and for text forms. Use it at
// namespace scope next to the enumeration, or prefixed with `friend` inside the class that
// declares a nested enumeration:
//   TOLV_ENUM_NAMES(StatKind, {StatKind::Speed, "Speed"}, {StatKind::Power, "Power"})
#define TOLV_ENUM_NAMES(Enum, ...)                                                                 \
    inline std::span<const ::Engine::EnumName<Enum>> TolvEnumNames(Enum) {                         \
        static constexpr ::Engine::EnumName<Enum> tolvEnumNames[] = {__VA_ARGS__};                 \
        return tolvEnumNames;                                                                      \
    }

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E value) {
    { TolvEnumNames(value) } -> std::same_as<std::span<const EnumName<E>>>;
};

// The member name when declared, else the number.
template <class E>
    requires std::is_enum_v<E>
std::string EnumToText(E value) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : TolvEnumNames(value)) {
            if (entry.value == value) {
                return std::string(entry.name);
            }
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// A declared member name or a whole number; nothing for other text.
template <class E>
    requires std::is_enum_v<E>
std::optional<E> EnumFromText(std::string_view text) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : TolvEnumNames(E{})) {
            if (entry.name == text) {
                return entry.value;
            }
        }
    }
    std::underlying_type_t<E> number{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc{} || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return static_cast<E>(number);
}

// ---- codecs ----------------------------------------------------------------------------------------

namespace Detail {

template <class M>
inline constexpr bool IsJsonMap = false;
template <class K, class V, class C, class A>
inline constexpr bool IsJsonMap<std::map<K, V, C, A>> = JsonKey<K> && JsonCodable<V>;
template <class K, class V, class H, class E, class A>
inline constexpr bool IsJsonMap<std::unordered_map<K, V, H, E, A>> = JsonKey<K> && JsonCodable<V>;
template <class K, class V, class H, class E>
inline constexpr bool IsJsonMap<OrderedMap<K, V, H, E>> = JsonKey<K> && JsonCodable<V>;

template <class V>
inline constexpr bool IsEngineVector =
    std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector2Int> ||
    std::is_same_v<V, Vector3Int>;

[[noreturn]] void ThrowWrongKind(const Json& json, std::string_view expected);

template <class T>
T ReadInteger(const Json& json) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                throw JsonReadError("number " + std::to_string(value) + " is out of range");
            }
            return static_cast<T>(value);
        }
        const auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()) {
                throw JsonReadError("number " + std::to_string(value) + " is out of range");
            }
        } else {
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                throw JsonReadError("number " + std::to_string(value) + " is out of range");
            }
        }
        return static_cast<T>(value);
    }
    if (json.is_number_float()) {
        // 3.0 is taken as 3; 3.5 is not an integer. The type holds [min, 2^digits): the bounds
        // are powers of two, exact as doubles, where max itself may round up to 2^digits.
        const double value = json.get<double>();
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (std::trunc(value) != value ||
            value < static_cast<double>(std::numeric_limits<T>::min()) || value >= upper) {
            throw JsonReadError("number " + json.dump() + " is not an integer in range");
        }
        return static_cast<T>(value);
    }
    ThrowWrongKind(json, "an integer");
}

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        return EnumToText(key);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(sizeof(K) == 0, "JSON object keys must be strings, integers or enumerations");
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        const auto value = EnumFromText<K>(text);
        if (!value) {
            throw JsonReadError("key \"" + text + "\" is not a member of the enumeration");
        }
        return *value;
    } else if constexpr (std::is_integral_v<K>) {
        K value{};
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || ptr != text.data() + text.size() || text.empty()) {
            throw JsonReadError("key \"" + text + "\" is not an integer");
        }
        return value;
    } else {
        static_assert(sizeof(K) == 0, "JSON object keys must be strings, integers or enumerations");
    }
}

template <class Map>
Json WriteMap(const Map& map) {
    Json json = Json::object();
    for (const auto& [key, value] : map) {
        json[KeyToText(key)] = ToJson(value);
    }
    return json;
}

template <class Map>
void WriteMapText(JsonWriter& writer, const Map& map) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    writer.BeginObject();
    for (const auto& [key, value] : map) {
        if constexpr (std::is_convertible_v<const K&, std::string_view>) {
            writer.Key(key);
        } else {
            writer.Key(KeyToText(key));
        }
        WriteJsonText<V>(writer, value);
    }
    writer.EndObject();
}

// Reads the members into the map in document order, replacing what it held; from a document
// given up (`JsonRef` is Json&) the members' values are moved out of it.
template <class Map, class JsonRef>
void ReadMap(JsonRef&& json, Map& map) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    if (json.is_null()) {
        map.clear();
        return;
    }
    if (!json.is_object()) {
        ThrowWrongKind(json, "an object");
    }
    map.clear();
    if constexpr (requires { map.reserve(json.size()); }) {
        map.reserve(json.size());
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        try {
            V value{};
            if constexpr (std::is_const_v<std::remove_reference_t<JsonRef>>) {
                FromJson(it.value(), value);
            } else {
                FromJsonOwned(std::move(it.value()), value);
            }
            map.insert_or_assign(KeyFromText<K>(it.key()), std::move(value));
        } catch (const JsonReadError& error) {
            throw error.Within(it.key());
        }
    }
}

// Whether a double has a value of the floating type T: a finite double beyond a float's range
// has none.
template <class T>
bool FitsFloating(double value) {
    if constexpr (std::is_same_v<T, float>) {
        // Numbers from the largest float up to half a step beyond it round to it ("3.4028235e38"
        // is its shortest text); numbers from there on have no float.
        // That half step: (2 - 2^-24) * 2^127.
        constexpr double FLOAT_OVERFLOW = 0x1.ffffffp+127;
        static_assert(std::numeric_limits<float>::digits == 24 &&
                      std::numeric_limits<float>::max_exponent == 128);
        return !std::isfinite(value) || std::fabs(value) < FLOAT_OVERFLOW;
    } else {
        return true;
    }
}

// Stores a double in a floating target when it has a value of the target's type; false (the
// target untouched) when it has none.
template <class T>
bool PutFloating(double value, T& target) {
    if (!FitsFloating<T>(value)) {
        return false;
    }
    target = static_cast<T>(value);
    return true;
}

template <class T>
T ReadFloating(const Json& json) {
    const std::optional<double> value = DoubleFromJson(json);
    if (!value) {
        ThrowWrongKind(json, "a number");
    }
    if (!FitsFloating<T>(*value)) {
        throw JsonReadError("number " + json.dump() + " is out of range");
    }
    return static_cast<T>(*value);
}

// A floating-point value read straight from the text: a number as ReadFloating reads its
// document, anything else (the texts of the infinities and NaN, null, a value of the wrong kind)
// through a document of the value alone. False when the cursor declines the text; a number
// beyond the type's range is declined too, for the document's read to report it.
template <class T>
bool ReadFloatingText(JsonCursor& cursor, T& target) {
    const char first = cursor.Peek();
    if (first == '-' || (first >= '0' && first <= '9')) {
        double value = 0.0;
        return cursor.Number(value) && PutFloating(value, target);
    }
    Json json;
    if (!cursor.Scalar(json)) {
        return false;
    }
    target = ReadFloating<T>(json);
    return true;
}

template <class T>
void ReadVectorMember(const Json& json, const char* name, T& target) {
    const auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    try {
        if constexpr (std::is_floating_point_v<T>) {
            target = ReadFloating<T>(*it);
        } else {
            target = ReadInteger<T>(*it);
        }
    } catch (const JsonReadError& error) {
        throw error.Within(name);
    }
}

template <class V>
void ReadVectorObject(const Json& json, V& target) {
    if (json.is_null()) {
        return;
    }
    if (!json.is_object()) {
        ThrowWrongKind(json, "an object with \"x\" and \"y\"");
    }
    ReadVectorMember(json, "x", target.x);
    ReadVectorMember(json, "y", target.y);
    if constexpr (requires { target.z; }) {
        ReadVectorMember(json, "z", target.z);
    }
}

// A null at the cursor, after which `onNull` runs; false for anything else.
template <class OnNull>
bool ReadTextNull(JsonCursor& cursor, OnNull&& onNull) {
    Json value;
    if (cursor.Peek() != 'n' || !cursor.Scalar(value)) {
        return false;
    }
    onNull();
    return true;
}

} // namespace Detail

template <>
struct JsonCodec<bool> {
    static Json Write(bool value) { return Json(value); }
    static void WriteText(JsonWriter& writer, bool value) { writer.Bool(value); }
    static void Read(const Json& json, bool& target) {
        if (!json.is_boolean()) {
            Detail::ThrowWrongKind(json, "true or false");
        }
        target = json.get<bool>();
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(T value) { return Json(value); }
    static void WriteText(JsonWriter& writer, T value) {
        if constexpr (std::is_signed_v<T>) {
            writer.Integer(static_cast<std::int64_t>(value));
        } else {
            writer.Unsigned(static_cast<std::uint64_t>(value));
        }
    }
    static void Read(const Json& json, T& target) { target = Detail::ReadInteger<T>(json); }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json Write(T value) {
        if constexpr (std::is_same_v<T, float>) {
            return FloatToJson(value);
        } else {
            return DoubleToJson(static_cast<double>(value));
        }
    }
    static void WriteText(JsonWriter& writer, T value) {
        if constexpr (std::is_same_v<T, float>) {
            WriteFloatText(writer, value);
        } else {
            WriteDoubleText(writer, static_cast<double>(value));
        }
    }
    static void Read(const Json& json, T& target) { target = Detail::ReadFloating<T>(json); }
    static bool ReadText(JsonCursor& cursor, T& target) {
        return Detail::ReadFloatingText(cursor, target);
    }
};

// A plain string has no absent state: null reads as the empty string. Use
// std::optional<std::string> for a text that may be absent (written as null).
template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& value) { return Json(value); }
    static void WriteText(JsonWriter& writer, const std::string& value) { writer.String(value); }
    static void Read(const Json& json, std::string& target) {
        if (json.is_null()) {
            target.clear();
            return;
        }
        if (!json.is_string()) {
            Detail::ThrowWrongKind(json, "a string");
        }
        target = json.get<std::string>();
    }
    static bool ReadText(JsonCursor& cursor, std::string& target) {
        if (cursor.Peek() == '"') {
            return cursor.String(target);
        }
        return Detail::ReadTextNull(cursor, [&] { target.clear(); });
    }
};

template <class E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static Json Write(E value) { return Json(static_cast<Underlying>(value)); }
    static void WriteText(JsonWriter& writer, E value) {
        JsonCodec<Underlying>::WriteText(writer, static_cast<Underlying>(value));
    }
    static void Read(const Json& json, E& target) {
        if (json.is_string()) {
            const auto value = EnumFromText<E>(json.get_ref<const std::string&>());
            if (!value) {
                throw JsonReadError("\"" + json.get<std::string>() +
                                    "\" is not a member of the enumeration");
            }
            target = *value;
            return;
        }
        target = static_cast<E>(Detail::ReadInteger<Underlying>(json));
    }
};

template <JsonCodable T>
struct JsonCodec<std::optional<T>> {
    static Json Write(const std::optional<T>& value) {
        return value ? ToJson(*value) : Json(nullptr);
    }
    static void WriteText(JsonWriter& writer, const std::optional<T>& value) {
        if (value) {
            WriteJsonText<T>(writer, *value);
        } else {
            writer.Null();
        }
    }
    static void Read(const Json& json, std::optional<T>& target) {
        if (json.is_null()) {
            target.reset();
            return;
        }
        if (!target) {
            target.emplace();
        }
        FromJson(json, *target);
    }
    static bool ReadText(JsonCursor& cursor, std::optional<T>& target) {
        if (cursor.Peek() == 'n') {
            return Detail::ReadTextNull(cursor, [&] { target.reset(); });
        }
        if (!target) {
            target.emplace();
        }
        return ReadJsonText(cursor, *target);
    }
};

template <JsonCodable T>
struct JsonCodec<std::unique_ptr<T>> {
    static Json Write(const std::unique_ptr<T>& value) {
        return value ? ToJson(*value) : Json(nullptr);
    }
    static void WriteText(JsonWriter& writer, const std::unique_ptr<T>& value) {
        if (value) {
            WriteJsonText<T>(writer, *value);
        } else {
            writer.Null();
        }
    }
    static void Read(const Json& json, std::unique_ptr<T>& target) {
        if (json.is_null()) {
            target.reset();
            return;
        }
        if (!target) {
            target = std::make_unique<T>();
        }
        FromJson(json, *target);
    }
};

template <JsonCodable T>
struct JsonCodec<std::shared_ptr<T>> {
    static Json Write(const std::shared_ptr<T>& value) {
        return value ? ToJson(*value) : Json(nullptr);
    }
    static void WriteText(JsonWriter& writer, const std::shared_ptr<T>& value) {
        if (value) {
            WriteJsonText<T>(writer, *value);
        } else {
            writer.Null();
        }
    }
    // Always reads into a new object: a shared one may be seen by others.
    static void Read(const Json& json, std::shared_ptr<T>& target) {
        if (json.is_null()) {
            target.reset();
            return;
        }
        auto value = std::make_shared<T>();
        FromJson(json, *value);
        target = std::move(value);
    }
};

// null reads as an empty list.
template <JsonCodable T, class A>
struct JsonCodec<std::vector<T, A>> {
    static Json Write(const std::vector<T, A>& values) {
        Json json = Json::array();
        for (const auto& value : values) {
            json.push_back(ToJson(value));
        }
        return json;
    }
    static void WriteText(JsonWriter& writer, const std::vector<T, A>& values) {
        writer.BeginArray();
        for (const auto& value : values) {
            WriteJsonText<T>(writer, value);
        }
        writer.EndArray();
    }
    static void Read(const Json& json, std::vector<T, A>& target) { ReadList(json, target); }
    static void ReadOwned(Json& json, std::vector<T, A>& target) { ReadList(json, target); }
    static bool ReadText(JsonCursor& cursor, std::vector<T, A>& target) {
        target.clear();
        if (cursor.Peek() == 'n') {
            return Detail::ReadTextNull(cursor, [] {});
        }
        bool done = false;
        if (!cursor.BeginArray(done)) {
            return false;
        }
        while (!done) {
            T value{};
            if (!ReadJsonText(cursor, value)) {
                return false;
            }
            target.push_back(std::move(value));
            if (!cursor.NextElement(done)) {
                return false;
            }
        }
        return true;
    }

private:
    template <class JsonRef>
    static void ReadList(JsonRef& json, std::vector<T, A>& target) {
        target.clear();
        if (json.is_null()) {
            return;
        }
        if (!json.is_array()) {
            Detail::ThrowWrongKind(json, "an array");
        }
        target.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            try {
                T value{};
                if constexpr (std::is_const_v<JsonRef>) {
                    FromJson(json[i], value);
                } else {
                    FromJsonOwned(std::move(json[i]), value);
                }
                target.push_back(std::move(value));
            } catch (const JsonReadError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
        }
    }
};

// std::map, std::unordered_map and OrderedMap: JSON objects in the map's own order.
template <class Map>
struct JsonCodec<Map, std::enable_if_t<Detail::IsJsonMap<Map>>> {
    static Json Write(const Map& map) { return Detail::WriteMap(map); }
    static void WriteText(JsonWriter& writer, const Map& map) { Detail::WriteMapText(writer, map); }
    static void Read(const Json& json, Map& map) { Detail::ReadMap(json, map); }
    static void ReadOwned(Json& json, Map& map) { Detail::ReadMap(json, map); }
    // The members most saved objects have (an entity's components), room for which a map read
    // from text makes at once.
    static constexpr std::size_t SMALL_OBJECT = 4;
    // Members in text order; a repeated name keeps its first place and takes the last value, as
    // in a document.
    static bool ReadText(JsonCursor& cursor, Map& map) {
        using K = typename Map::key_type;
        using V = typename Map::mapped_type;
        map.clear();
        if (cursor.Peek() == 'n') {
            return Detail::ReadTextNull(cursor, [] {});
        }
        bool done = false;
        if (!cursor.BeginObject(done)) {
            return false;
        }
        if constexpr (requires { map.reserve(SMALL_OBJECT); }) {
            if (!done) {
                map.reserve(SMALL_OBJECT);
            }
        }
        std::string key;
        while (!done) {
            V value{};
            if (!cursor.Key(key) || !ReadJsonText(cursor, value)) {
                return false;
            }
            if constexpr (std::is_same_v<K, std::string>) {
                map.insert_or_assign(std::move(key), std::move(value));
            } else {
                map.insert_or_assign(Detail::KeyFromText<K>(key), std::move(value));
            }
            if (!cursor.NextMember(done)) {
                return false;
            }
        }
        return true;
    }
};

// Vector2, Vector3, Vector2Int and Vector3Int: {"x","y"[,"z"]}.
template <class V>
struct JsonCodec<V, std::enable_if_t<Detail::IsEngineVector<V>>> {
    static Json Write(const V& v) {
        Json json = Json::object();
        json["x"] = ToJson(v.x);
        json["y"] = ToJson(v.y);
        if constexpr (requires { v.z; }) {
            json["z"] = ToJson(v.z);
        }
        return json;
    }
    static void WriteText(JsonWriter& writer, const V& v) {
        writer.PrintedOpening(R"({"x":)", true);
        WriteJsonText(writer, v.x);
        writer.PrintedKey(R"(,"y":)");
        WriteJsonText(writer, v.y);
        if constexpr (requires { v.z; }) {
            writer.PrintedKey(R"(,"z":)");
            WriteJsonText(writer, v.z);
        }
        writer.EndObject();
    }
    static void Read(const Json& json, V& target) { Detail::ReadVectorObject(json, target); }
    static bool ReadText(JsonCursor& cursor, V& target) {
        const char first = cursor.Peek();
        if (first == 'n') {
            return Detail::ReadTextNull(cursor, [] {});
        }
        using Member = std::remove_reference_t<decltype(target.x)>;
        constexpr std::size_t COUNT = requires { target.z; } ? 3 : 2;
        if constexpr (std::is_floating_point_v<Member>) {
            // The exact form the writer prints, read in one step; anything else (spaces, other
            // members or orders, numbers the one scan leaves) member by member below.
            static constexpr std::string_view PIECES[] = {R"({"x":)", R"(,"y":)", R"(,"z":)"};
            double values[COUNT];
            if (first == '{' && cursor.PrintedNumbers<COUNT>(PIECES, values)) {
                // A number beyond the member's range is declined, as the member's own read
                // declines it.
                if constexpr (COUNT == 3) {
                    return Detail::PutFloating(values[0], target.x) &&
                           Detail::PutFloating(values[1], target.y) &&
                           Detail::PutFloating(values[2], target.z);
                } else {
                    return Detail::PutFloating(values[0], target.x) &&
                           Detail::PutFloating(values[1], target.y);
                }
            }
        }
        bool done = false;
        if (!cursor.BeginObject(done)) {
            return false;
        }
        std::string_view key;
        // The members as the writer prints them, in its order: each is looked for first.
        static constexpr std::string_view PRINTED[] = {R"("x":)", R"("y":)", R"("z":)"};
        std::size_t expected = 0;
        while (!done) {
            decltype(&target.x) member = nullptr;
            if (expected < COUNT && cursor.PrintedKey(PRINTED[expected])) {
                key = PRINTED[expected].substr(1, 1);
            } else if (!cursor.Key(key)) {
                return false;
            }
            member = key == "x" ? &target.x : key == "y" ? &target.y : nullptr;
            if constexpr (requires { target.z; }) {
                member = key == "z" ? &target.z : member;
            }
            expected = member == &target.x ? 1 : member == &target.y ? 2 : COUNT;
            if (member != nullptr) {
                if constexpr (std::is_floating_point_v<
                                  std::remove_reference_t<decltype(*member)>>) {
                    if (!Detail::ReadFloatingText(cursor, *member)) {
                        return false;
                    }
                } else {
                    Json value;
                    if (!cursor.Scalar(value)) {
                        return false;
                    }
                    FromJson(value, *member);
                }
            } else if (!cursor.Skip()) {
                return false;
            }
            if (!cursor.NextMember(done)) {
                return false;
            }
        }
        return true;
    }
};

template <>
struct JsonCodec<DateTime> {
    static Json Write(const DateTime& value) { return Json(DateTimeToText(value)); }
    static void WriteText(JsonWriter& writer, const DateTime& value) {
        writer.String(DateTimeToText(value));
    }
    static void Read(const Json& json, DateTime& target) {
        if (!json.is_string()) {
            Detail::ThrowWrongKind(json, "a date-time text");
        }
        target = DateTimeFromText(json.get_ref<const std::string&>());
    }
};

template <>
struct JsonCodec<Json> {
    static Json Write(const Json& value) { return value; }
    static void WriteText(JsonWriter& writer, const Json& value) {
        Detail::WriteDocument(writer, value);
    }
    static void Read(const Json& json, Json& target) { target = json; }
    static void ReadOwned(Json& json, Json& target) { target = std::move(json); }
};

template <>
struct JsonCodec<nlohmann::json> {
    static Json Write(const nlohmann::json& value) { return ParseJson(value.dump()); }
    static void Read(const Json& json, nlohmann::json& target) {
        target = nlohmann::json::parse(json.dump());
    }
};

template <class T>
bool ReadJsonText(JsonCursor& cursor, T& target) {
    if constexpr (JsonTextReadable<T>) {
        return JsonCodec<T>::ReadText(cursor, target);
    } else {
        const char first = cursor.Peek();
        if (first == '{' || first == '[') {
            std::string_view slice;
            if (!cursor.Skip(slice)) {
                return false;
            }
            FromJsonOwned(ParseJson(slice), target);
            return true;
        }
        Json value;
        if (!cursor.Scalar(value)) {
            return false;
        }
        FromJsonOwned(std::move(value), target);
        return true;
    }
}

} // namespace Engine

// Lets nlohmann's own conversions (json j = record; j.get<Vector3>()) use the conventions above
// for records with field tables, the vector types and dates.
template <class T>
    struct nlohmann::adl_serializer < T,
    std::enable_if_t < Engine::Detail::IsEngineVector<T> || std::is_same_v<T, Engine::DateTime> ||
        requires {
    T::TolvFields();
} >> {template <class BasicJson> static void to_json(BasicJson & json, const T& value){
         if constexpr (std::is_same_v<BasicJson, Engine::Json>) json = Engine::ToJson(value);
else json = BasicJson(Engine::ToJson(value));
}
template <class BasicJson>
static void from_json(const BasicJson& json, T& value) {
    if constexpr (std::is_same_v<BasicJson, Engine::Json>) {
        Engine::FromJson(json, value);
    } else {
        Engine::FromJson(Engine::Json(json), value);
    }
}
}
;
