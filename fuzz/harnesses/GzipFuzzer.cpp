// gzip: any bytes inflated under a small output limit; any bytes deflated inflate back whole.

#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "framework/compression/Compression.h"
#include "fuzz/FuzzInput.h"

using Tolv::Framework::Utils::Compression;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        Compression::Decompress(bytes, std::size_t{1} << 20);
    } catch (const std::exception&) {
        // not a gzip stream, cut short, or more than the limit
    }
    const std::vector<std::uint8_t> packed = Compression::Compress(bytes);
    const std::vector<std::uint8_t> unpacked = Compression::Decompress(packed);
    Tolv::Fuzz::Require(unpacked.size() == size &&
                            std::equal(unpacked.begin(), unpacked.end(), bytes.begin()),
                        "compressed bytes decompress to themselves");
    return 0;
}
