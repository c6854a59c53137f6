#pragma once
// The configuration the editor works with: layers in drawing order, each with the tile sets that
// give its tiles.

#include <memory>
#include <string>
#include <vector>

#include "dev_tools/map_editor/model/TileSet.h"
#include "engine/records/Json.h"

namespace Tolv::MapEditor {

class LayerConfigData {
public:
    std::string name;
    std::vector<std::shared_ptr<TileSet>> tileSets;
    /// Built by Initialize.
    TileConfigList tileList;

    /// tileList = every tile of every set, in set order, each once; each tile's `layer` is set to
    /// this layer's name.
    void Initialize();
    const TileConfigList& GetTileConfigList() const { return tileList; }
};

class GridConfigData {
public:
    std::vector<std::shared_ptr<LayerConfigData>> layerList;

    /// Reads a configuration document:
    ///   {"layerList": [{"name": "Ground", "tileSets": [
    ///       {"sheet": "MapEditor/Sheets/Ground", "filter": "", ...the sheet's six names...},
    ///       {"tiles": [{"id": "rock", "prefab": "...", "size": {"x": 1, "y": 1}}]}]}]}
    /// A set with "sheet" is a SheetTileSet, one with "tiles" a plain TileSet. Throws
    /// std::runtime_error naming what does not read.
    static std::shared_ptr<GridConfigData> FromJson(const Engine::Json& document);
};

} // namespace Tolv::MapEditor
