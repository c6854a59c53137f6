#pragma once
// The names of the map editor's messages, with their payload keys.

namespace Tolv::MapEditor {

class EventConstants {
public:
    /// "size": Engine::Vector2Int cell counts.
    static constexpr const char* CREATE_GRID = "createGrid";
    /// "size": the new grid's Engine::Vector2Int.
    static constexpr const char* UPDATE_GRID_SIZE = "updateGrid";
    /// "whereTo": "left", "right", "up" or "bottom".
    static constexpr const char* EXPAND_GRID = "expandGrid";
    /// "layerConfigData": LayerConfigData*.
    static constexpr const char* ADD_LAYER = "addLayer";
    static constexpr const char* REMOVE_LAYER = "removeLayer";
    static constexpr const char* SELECT_LAYER = "selectLayer";
    /// "tileId": std::string.
    static constexpr const char* SELECT_TILE = "selectTile";
    /// "pos": Engine::Vector2 screen position; "isLeftClick": bool.
    static constexpr const char* CLICK_GRID = "clickGrid";
    static constexpr const char* LOAD_GAME = "loadGame";
    static constexpr const char* LOAD_CONFIG = "loadConfig";

    static constexpr const char* SIZE = "size";
    static constexpr const char* WHERE_TO = "whereTo";
    static constexpr const char* LAYER_CONFIG_DATA = "layerConfigData";
    static constexpr const char* TILE_ID = "tileId";
    static constexpr const char* POS = "pos";
    static constexpr const char* IS_LEFT_CLICK = "isLeftClick";
};

} // namespace Tolv::MapEditor
