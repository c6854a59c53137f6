#pragma once
// Base64 (RFC 4648, the standard alphabet with '=' padding) of byte arrays: the snapshot tool
// stores each compressed part of a snapshot as a Base64 text inside its JSON bundle.
//
// Decode reads only canonical text: whole groups of four, padding at the end only, no line
// breaks or other characters; anything else throws Base64Error.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tolv::Framework::Utils {

class Base64Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

} // namespace Tolv::Framework::Utils
