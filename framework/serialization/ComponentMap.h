#pragma once

#include "engine/records/Json.h"
#include "engine/records/OrderedMap.h"

#include <string>
#include <typeindex>
#include <vector>

namespace Tolv::EntityUtilities {

/// One entity in the save format: component name to the component's public fields as JSON, in
/// ascending component index. It converts to and from JSON as a plain object, so save records
/// hold these (or lists of them) as ordinary fields.
using ComponentMap = Engine::OrderedMap<std::string, Engine::Json>;

/// Entities in the save format, in ascending creation index.
using ComponentMapList = std::vector<ComponentMap>;

/// The component record types to write (typeid(PositionComponent), ...); empty for all.
using ComponentTypeList = std::vector<std::type_index>;

} // namespace Tolv::EntityUtilities
