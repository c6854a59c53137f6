#pragma once
// 128-bit random identifiers in the 36-character text form: lower-case hexadecimal in groups of
// 8, 4, 4, 4 and 12 joined by hyphens ("3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0d").

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/Json.h"

namespace Engine {

class Guid {
public:
    // The all-zero identifier.
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& value) : bytes(value) {}

    // A new random (version 4) identifier. Draws from a generator of its own, never from the
    // shared random source, so making identifiers does not disturb seeded sequences. Thread-safe.
    static Guid NewGuid();
    // Shorthand for NewGuid().ToString().
    static std::string NewGuidText();
    // Reads the 36-character form (either letter case); nothing for any other text.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const { return bytes == std::array<std::uint8_t, 16>{}; }
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }

    auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes{};
};

template <>
struct JsonCodec<Guid> {
    static Json Write(const Guid& value) { return Json(value.ToString()); }
    static void Read(const Json& json, Guid& target) {
        if (!json.is_string()) {
            Detail::ThrowWrongKind(json, "a GUID text");
        }
        const auto value = Guid::Parse(json.get_ref<const std::string&>());
        if (!value) {
            throw JsonReadError("\"" + json.get<std::string>() + "\" is not a GUID");
        }
        target = *value;
    }
};

} // namespace Engine
