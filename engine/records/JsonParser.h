#pragma once
// The quick way from JSON text to a document, taken by ParseJson (engine/records/Json.h) before
// the document library's own parser. It reads the text in one pass straight into the document,
// through the checked steps of JsonCursor (engine/records/JsonCursor.h): strings without escapes
// are copied once from the text, objects are built without a hash table while they are small,
// and numbers are converted in place.
//
// It takes only what it can build exactly as the library's parser would, value kind for value
// kind (non-negative integers unsigned, negative ones signed, integers beyond 64 bits and every
// number with a fraction or an exponent as doubles; a repeated member name keeps its first place
// and its last value). Anything else - bad JSON, nesting deeper than JsonNesting allows, a number
// beyond a double's range - it declines, and ParseJson hands the text to the library's parser,
// which reports it as it always did.

#include <optional>
#include <string_view>

#include "engine/records/Json.h"

namespace Engine {

class JsonParser {
public:
    // The document of `text`, or nothing when the text is declined (see above).
    static std::optional<Json> Parse(std::string_view text);
};

} // namespace Engine
