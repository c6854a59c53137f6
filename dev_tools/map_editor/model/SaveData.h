#pragma once
// The map as it is written to a map file: the grid's size and, per layer, the distinct tile ids
// anchored on it and one index into them per cell (-1 where no tile is anchored).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"

namespace Tolv::MapEditor {

struct LayerSaveData {
    std::string layerName;
    std::vector<std::string> tileList;
    /// Index y * width + x.
    std::vector<std::int16_t> tileMap;
};

struct SaveData {
    std::string configFilePath;
    std::string savedDataFilePath;
    Engine::Vector2Int gridSize{0, 0};
    std::vector<LayerSaveData> grid;
};

} // namespace Tolv::MapEditor
