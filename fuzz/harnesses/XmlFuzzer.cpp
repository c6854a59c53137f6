// The XML reader: any text read as an ad-network identifier list.

#include <cstdint>
#include <exception>
#include <string>

#include "framework/ad_network/SKAdNetworkXmlParser.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Tolv::Framework::Utils::SKAdNetworkXmlParser::Read(
            std::string(Tolv::Fuzz::AsText(data, size)));
    } catch (const std::exception&) {
        // not well-formed XML
    }
    return 0;
}
