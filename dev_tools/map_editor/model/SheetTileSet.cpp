/*
 * Loads a tile sheet, a JSON object keyed by tile id, and turns its entries into tile
 * configurations. GetTiles reloads the text through SetTiles, which passes it to ReadSheet.
 * Problems are logged instead of thrown: an unreadable sheet gives an empty list, a bad entry is
 * left out.
 */
#include "dev_tools/map_editor/model/TileSet.h"

#include <algorithm>
#include <exception>

#include "engine/core/Resources.h"
#include "engine/records/Json.h"
#include "framework/debug/Dbg.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;

TileConfigList SheetTileSet::GetTiles() {
    SetTiles();
    return tileSet;
}

void SheetTileSet::SetTiles() {
    // Cleared first, so a failed load leaves no tiles from an earlier one.
    tileSet.clear();
    const std::optional<std::string> text =
        jsonAsset.empty() ? std::nullopt : Engine::Resources::LoadText(jsonAsset);
    if (!text) {
        Dbg::Log("There is no json file, please select json file", "FF0000");
        return;
    }
    tileSet = ReadSheet(*text);
}

TileConfigList SheetTileSet::ReadSheet(const std::string& text) const {
    TileConfigList tiles;
    Engine::Json document;
    try {
        document = Engine::ParseJson(text);
    } catch (const std::exception& e) {
        Dbg::LogWarning("Tile sheet " + jsonAsset + " is not JSON: " + e.what());
        return tiles;
    }
    // A null document counts as an empty sheet and draws no warning.
    if (document.is_null()) {
        return tiles;
    }
    if (!document.is_object()) {
        Dbg::LogWarning("Tile sheet " + jsonAsset + " is not an object of tile ids");
        return tiles;
    }
    for (const auto& [id, entry] : document.items()) {
        if (!entry.is_object()) {
            Dbg::LogWarning("Tile sheet " + jsonAsset + ": entry " + id + " is not an object");
            continue;
        }
        auto tile = std::make_shared<TileConfigData>();
        tile->id = id;
        // The try covers one entry, so a missing inner key or a wrong type costs that tile alone.
        try {
            if (entry.contains(prefabStringInSheet)) {
                tile->prefab =
                    entry.at(prefabStringInSheet).at(prefabVariableName).get<std::string>();
            }
            if (entry.contains(gridSizeInSheet)) {
                const Engine::Json& size = entry.at(gridSizeInSheet).at(gridVariableName);
                tile->size = {size.at("x").get<int>(), size.at("y").get<int>()};
            }
            // With filter "wall", tags ["wall", "door"] stay and ["door"] is dropped. Entries with
            // no tags, or an empty tag list, pass.
            if (!filter.empty() && entry.contains(tagStringInSheet)) {
                const auto tags =
                    entry.at(tagStringInSheet).at(tagVariableName).get<std::vector<std::string>>();
                if (!tags.empty() && std::find(tags.begin(), tags.end(), filter) == tags.end()) {
                    continue;
                }
            }
        } catch (const std::exception& e) {
            Dbg::LogWarning("Tile sheet " + jsonAsset + ": entry " + id +
                            " does not read: " + e.what());
            continue;
        }
        // (0, 0) is a footprint left unset and becomes one cell when the layer is loaded.
        const bool unset = tile->size.x == 0 && tile->size.y == 0;
        // A half-set footprint such as 0 x 3 is neither unset nor in range, so it is left out.
        const bool inRange = tile->size.x >= 1 && tile->size.y >= 1 &&
                             tile->size.x <= Constants::MAX_TILE_SIDE &&
                             tile->size.y <= Constants::MAX_TILE_SIDE;
        if (!unset && !inRange) {
            Dbg::LogWarning("Tile sheet " + jsonAsset + ": entry " + id + " has the footprint " +
                            std::to_string(tile->size.x) + " x " + std::to_string(tile->size.y) +
                            ", sides must be 1 to 256; left out");
            continue;
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

} // namespace Tolv::MapEditor
