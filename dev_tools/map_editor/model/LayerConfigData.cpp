/*
 * Builds the layer configuration from a JSON document and later gathers each layer's tiles.
 * FromJson checks the structure and creates the sets, throwing on the first thing that does not
 * read; sheets are only named at that point, and inline tile lists are read at once. Initialize
 * must then run on each layer, because tileList stays empty until it asks the sets for their
 * tiles.
 */
#include "dev_tools/map_editor/model/LayerConfigData.h"

#include <algorithm>
#include <stdexcept>

namespace Tolv::MapEditor {

// Duplicates are recognized by pointer, not by id, so two different objects with the same id both
// stay. A sheet set builds new tile objects on each GetTiles call, so running this again replaces
// them.
void LayerConfigData::Initialize() {
    tileList.clear();
    for (const std::shared_ptr<TileSet>& set : tileSets) {
        if (!set) {
            continue;
        }
        for (const std::shared_ptr<TileConfigData>& tile : set->GetTiles()) {
            if (tile && std::find(tileList.begin(), tileList.end(), tile) == tileList.end()) {
                // A tile object shared between layers ends up with the name of the layer
                // initialized last.
                tile->layer = name;
                tileList.push_back(tile);
            }
        }
    }
}

namespace {

// Only an absent key gives the fallback; a key that is present with null or a number throws.
std::string Text(const Engine::Json& object, const char* key, const std::string& fallback) {
    if (!object.contains(key)) {
        return fallback;
    }
    if (!object.at(key).is_string()) {
        throw std::runtime_error(std::string("\"") + key + "\" must be a text");
    }
    return object.at(key).get<std::string>();
}

std::shared_ptr<TileSet> ReadTileSet(const Engine::Json& set) {
    if (!set.is_object()) {
        throw std::runtime_error("a tile set must be an object");
    }
    // "sheet" decides the kind: if it is present, a "tiles" list beside it is not looked at.
    if (set.contains("sheet")) {
        auto sheet = std::make_shared<SheetTileSet>();
        sheet->jsonAsset = Text(set, "sheet", "");
        sheet->filter = Text(set, "filter", "");
        // The current member value serves as the fallback, so an omitted name keeps the class
        // default.
        sheet->prefabStringInSheet = Text(set, "prefabStringInSheet", sheet->prefabStringInSheet);
        sheet->prefabVariableName = Text(set, "prefabVariableName", sheet->prefabVariableName);
        sheet->gridSizeInSheet = Text(set, "gridSizeInSheet", sheet->gridSizeInSheet);
        sheet->gridVariableName = Text(set, "gridVariableName", sheet->gridVariableName);
        sheet->tagStringInSheet = Text(set, "tagStringInSheet", sheet->tagStringInSheet);
        sheet->tagVariableName = Text(set, "tagVariableName", sheet->tagVariableName);
        return sheet;
    }
    auto plain = std::make_shared<TileSet>();
    const Engine::Json empty = Engine::Json::array();
    const Engine::Json& tiles = set.contains("tiles") ? set.at("tiles") : empty;
    if (!tiles.is_array()) {
        throw std::runtime_error("\"tiles\" must be a list");
    }
    // The same checks as a sheet's entries: one reader for both kinds of set.
    Engine::Json asSheet = Engine::Json::object();
    // Rewrites each tile in sheet form: {"id": "rock", "size": {"x": 2, "y": 1}} becomes "rock":
    // {"GridElementSize": {"size": {"x": 2, "y": 1}}}. The literal keys must equal SheetTileSet's
    // default names, since the reader below is default-constructed. A repeated id overwrites the
    // earlier entry.
    for (const Engine::Json& tile : tiles) {
        if (!tile.is_object() || !tile.contains("id") || !tile.at("id").is_string()) {
            throw std::runtime_error("every tile needs a text \"id\"");
        }
        Engine::Json entry = Engine::Json::object();
        if (tile.contains("prefab")) {
            entry["Prefab"]["path"] = tile.at("prefab");
        }
        if (tile.contains("size")) {
            entry["GridElementSize"]["size"] = tile.at("size");
        }
        asSheet[tile.at("id").get<std::string>()] = std::move(entry);
    }
    SheetTileSet reader;
    // Never loaded; it only stands in for the sheet's name in ReadSheet's warnings.
    reader.jsonAsset = "(tile list)";
    plain->tileSet = reader.ReadSheet(asSheet.dump());
    return plain;
}

} // namespace

std::shared_ptr<GridConfigData> GridConfigData::FromJson(const Engine::Json& document) {
    if (!document.is_object() || !document.contains("layerList") ||
        !document.at("layerList").is_array()) {
        throw std::runtime_error("a layer configuration needs a \"layerList\" list");
    }
    auto config = std::make_shared<GridConfigData>();
    for (const Engine::Json& layer : document.at("layerList")) {
        if (!layer.is_object()) {
            throw std::runtime_error("every layer must be an object");
        }
        auto data = std::make_shared<LayerConfigData>();
        data->name = Text(layer, "name", "");
        if (data->name.empty()) {
            throw std::runtime_error("every layer needs a \"name\"");
        }
        if (layer.contains("tileSets")) {
            if (!layer.at("tileSets").is_array()) {
                throw std::runtime_error("\"tileSets\" of layer " + data->name + " must be a list");
            }
            for (const Engine::Json& set : layer.at("tileSets")) {
                data->tileSets.push_back(ReadTileSet(set));
            }
        }
        // A layer without "tileSets" is accepted and has no tiles.
        config->layerList.push_back(std::move(data));
    }
    return config;
}

} // namespace Tolv::MapEditor
