#pragma once
// One tile the editor can place: its id, the layer that owns it, its template and its footprint
// in cells (anchored at its lowest cell, growing towards larger x and y).

#include <string>

#include "engine/math/Vector2Int.h"

namespace Tolv::MapEditor {

struct TileConfigData {
    std::string id;
    std::string layer;
    /// Resource path of the tile's template; "" (or a missing one) gives the generic tile.
    std::string prefab;
    Engine::Vector2Int size{1, 1};
};

} // namespace Tolv::MapEditor
