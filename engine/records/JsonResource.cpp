/*
 * Loads a resource's text and parses it, turning both kinds of failure into nullopt: missing text
 * returns at once, while a std::exception from the parse is logged with the path.
 */
#include "engine/records/JsonResource.h"

#include <string>

#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"

namespace Engine {

std::optional<Json> LoadJsonResource(std::string_view resourcePath) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        return std::nullopt;
    }
    try {
        return ParseJson(*text);
    } catch (const std::exception& error) {
        EngineLog::LogError("Resource \"" + std::string(resourcePath) +
                            "\" is not valid JSON: " + error.what());
        return std::nullopt;
    }
}

} // namespace Engine
