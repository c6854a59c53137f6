#pragma once
// gzip (RFC 1952) compression of whole byte arrays; the snapshot tool packs its files with it.
//
// Decompress inflates as a stream and never trusts sizes stored in the data: output grows as it
// is produced, up to a cap, across every member of the input, and each member's checksum and
// length are verified. Malformed, truncated or oversized input throws CompressionError.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tolv::Framework::Utils {

class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Compression {
public:
    class Constants {
    public:
        // Largest output Decompress produces unless the caller allows more.
        static constexpr std::size_t MAX_DECOMPRESSED_SIZE = std::size_t{512} * 1024 * 1024;
    };

    Compression() = delete;

    // One complete gzip stream at the setting for the smallest output.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);
    static std::vector<std::uint8_t> Compress(std::string_view text);

    static std::vector<std::uint8_t>
    Decompress(std::span<const std::uint8_t> data,
               std::size_t maxSize = Constants::MAX_DECOMPRESSED_SIZE);
    static std::string DecompressToString(std::span<const std::uint8_t> data,
                                          std::size_t maxSize = Constants::MAX_DECOMPRESSED_SIZE);
};

} // namespace Tolv::Framework::Utils
