// Colour: any text parsed as a hexadecimal colour.

#include <cstdint>

#include "framework/screen_utils/ColorUtils.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tolv::Framework::Utils::ColorUtils::ParseHex(Tolv::Fuzz::AsText(data, size));
    return 0;
}
