// GUID: any text parsed as an identifier; one that parses writes out and parses to itself.

#include <cstdint>

#include "engine/random/Guid.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto guid = Engine::Guid::Parse(Tolv::Fuzz::AsText(data, size));
    if (guid) {
        const auto again = Engine::Guid::Parse(guid->ToString());
        Tolv::Fuzz::Require(again && *again == *guid, "a parsed identifier round-trips",
                            guid->ToString());
    }
    return 0;
}
