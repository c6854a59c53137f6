#pragma once
// Reads the list of ad-network identifiers from an XML file of the form
//   <array><dicts><dict><string>id</string></dict>...</dicts></array>
// Entity declarations are refused and external entities and DTDs are never loaded, so a hostile
// file cannot expand or fetch anything.

#include <optional>
#include <string>
#include <vector>

namespace Tolv::Framework::Utils {

// One "dict" entry: the text of its "string" child, absent when it has none.
struct DictElement {
    std::optional<std::string> Key;
};

// The root "array" element with its "dicts" entries.
struct ArrayCollection {
    std::vector<DictElement> DictElements;
};

class SKAdNetworkXmlParser {
public:
    SKAdNetworkXmlParser() = delete;

    // The Key of each entry in document order (absent for an entry without "string"). Throws
    // std::runtime_error when the file cannot be read, is not well-formed XML, declares entities,
    // or its root element is not "array".
    static std::vector<std::optional<std::string>> GetAdNetworkIds(const std::string& xmlFilePath);

    // The same reading from XML text already in memory.
    static ArrayCollection Read(const std::string& xmlText);
};

} // namespace Tolv::Framework::Utils
