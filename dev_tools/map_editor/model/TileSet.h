#pragma once
// A set of tiles of a layer: a list given as it is (TileSet) or read from a sheet (SheetTileSet).

#include <memory>
#include <string>
#include <vector>

#include "dev_tools/map_editor/model/TileConfigData.h"

namespace Tolv::MapEditor {

using TileConfigList = std::vector<std::shared_ptr<TileConfigData>>;

class TileSet {
public:
    virtual ~TileSet() = default;

    TileConfigList tileSet;

    virtual TileConfigList GetTiles() { return tileSet; }
};

/// Tiles read from a sheet in the shape of the game's configuration files: an object whose keys
/// are tile ids and whose values map component names to component objects. The six names say
/// which members hold the template, the footprint and the tags.
class SheetTileSet final : public TileSet {
public:
    class Constants {
    public:
        /// A footprint side above this is refused (the grid's own limit).
        static constexpr int MAX_TILE_SIDE = 256;
    };

    /// Resource path of the sheet's text ("" when none was chosen).
    std::string jsonAsset;
    /// When set, an entry whose tag list is not empty and lacks it is left out.
    std::string filter;
    std::string prefabStringInSheet = "Prefab";
    std::string prefabVariableName = "path";
    std::string gridSizeInSheet = "GridElementSize";
    std::string gridVariableName = "size";
    std::string tagStringInSheet = "Tag";
    std::string tagVariableName = "list";

    /// Reads the sheet again on every call.
    TileConfigList GetTiles() override;
    /// Fills `tileSet` from the sheet.
    void SetTiles();
    /// Reads the sheet's text (the resource's text unless given) into tiles; an entry whose
    /// members do not read, or whose footprint is below one cell or beyond 256, is left out with
    /// a warning naming it.
    TileConfigList ReadSheet(const std::string& text) const;
};

} // namespace Tolv::MapEditor
