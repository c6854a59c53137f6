#pragma once
// The save record: made from the layers on the grid, written to and read from a map file's text,
// and checked before a map is built from it (a map file is outside data).

#include <optional>
#include <string>

#include "dev_tools/map_editor/model/SaveData.h"

namespace Tolv::MapEditor {

struct MapEditorData;

class ME_SaveUtils {
public:
    class Constants {
    public:
        /// Tile ids a layer may hold: a cell stores its tile's position as a 16-bit signed integer.
        static constexpr std::size_t MAX_TILE_IDS = 32767;
    };

    ME_SaveUtils() = delete;

    /// Rebuilds `data.save` from the layer views. True when nothing was generated: there is no
    /// grid, or a layer holds more distinct ids than a record can index (a warning says which).
    static bool GenerateSaveData(MapEditorData& data);

    static std::string ToJson(const SaveData& save);
    /// Reads and checks a map file's text; the reason it was refused otherwise.
    static std::optional<SaveData> FromJson(const std::string& text, std::string& error);
    /// Why a record cannot be built into a grid, or "" when it can: sides from 0 to 256, one
    /// tile-map entry per cell, at most 32767 ids per layer, entries -1 or an index of the list.
    static std::string Check(const SaveData& save);
};

} // namespace Tolv::MapEditor
