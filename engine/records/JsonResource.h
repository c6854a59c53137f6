#pragma once
// Reading a resource (engine/core/Resources.h) as an `Engine::Json` document: members in file
// order, through ParseJson's limits.

#include <optional>
#include <string_view>

#include "engine/records/Json.h"

namespace Engine {

// The resource as a document, or nullopt when it is absent. A file that is not valid JSON (or
// nests too deeply) is logged as an error and reported as absent.
std::optional<Json> LoadJsonResource(std::string_view resourcePath);

} // namespace Engine
