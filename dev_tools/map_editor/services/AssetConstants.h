#pragma once

namespace Tolv::MapEditor {

class AssetConstants {
public:
    /// The folder of the editor's templates.
    static constexpr const char* PREFAB_FOLDER = "MapEditor/Prefabs/";
    /// The stored preference naming the map saved or loaded last.
    static constexpr const char* LAST_MAP = "last_map";
    /// The template a tile falls back to when its own cannot be found.
    static constexpr const char* GENERIC_TILE = "GenericTile";
};

} // namespace Tolv::MapEditor
