/*
 * Moves a map between the layer views, a SaveData record and JSON text. GenerateSaveData turns the
 * views into a record and ToJson writes it out, while FromJson goes the other way and refuses text
 * that breaks the record's rules. Check applies the size and index rules to a record already in
 * memory. In each layer tileList names the distinct ids and tileMap holds one index into it per
 * cell, row by row, with -1 for a cell that anchors no tile.
 */
#include "dev_tools/map_editor/rules/ME_SaveUtils.h"

#include <exception>
#include <limits>
#include <unordered_map>

#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/rules/ME_GridUtils.h"
#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "dev_tools/map_editor/views/ME_TileViewController.h"
#include "engine/records/Json.h"
#include "framework/debug/Dbg.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;

bool ME_SaveUtils::GenerateSaveData(MapEditorData& data) {
    const SessionData& session = *data.session;
    if (session.grid == nullptr) {
        Dbg::Log("Cannot save, Please create grid first", "FF0000");
        return true;
    }
    // Layers are gathered here first, so the early return below leaves the previous record
    // untouched.
    std::vector<LayerSaveData> layers;
    for (const auto& [name, view] : session.layerViewDict) {
        LayerSaveData layer;
        layer.layerName = view->data.name;
        // Maps an id to its place in tileList, in order of first appearance. Slots holding
        // nothing, a, b, a give the list a, b and the map -1, 0, 1, 0.
        std::unordered_map<std::string, std::int16_t> positions;
        for (const ME_TileViewController* tile : view->data.tiles) {
            if (tile == nullptr || !tile->data || positions.count(tile->data->id) != 0) {
                continue;
            }
            // Tested before adding, so the highest index given out is 32766 and the cast to 16
            // bits keeps its value.
            if (layer.tileList.size() >= Constants::MAX_TILE_IDS) {
                Dbg::LogWarning("Cannot save: layer " + layer.layerName + " holds more than " +
                                std::to_string(Constants::MAX_TILE_IDS) + " tile ids");
                return true;
            }
            positions.emplace(tile->data->id, static_cast<std::int16_t>(layer.tileList.size()));
            layer.tileList.push_back(tile->data->id);
        }
        layer.tileMap.reserve(view->data.tiles.size());
        for (const ME_TileViewController* tile : view->data.tiles) {
            // The lookup cannot fail, because the first pass recorded the id of each slot that
            // passes this same test. A tile larger than one cell appears just at its anchor, and
            // the other cells it covers are written as -1.
            layer.tileMap.push_back(tile == nullptr || !tile->data ? std::int16_t{-1}
                                                                   : positions.at(tile->data->id));
        }
        layers.push_back(std::move(layer));
    }
    // Only the size and the layers are replaced; the two file paths in the record stay as they
    // were.
    data.save.gridSize = session.grid->data.Size();
    data.save.grid = std::move(layers);
    return false;
}

std::string ME_SaveUtils::ToJson(const SaveData& save) {
    // A key renamed here must be renamed in FromJson too: without gridSize or grid it refuses the
    // file, and a missing path is silently left at its default.
    Engine::Json document = Engine::Json::object();
    document["configFilePath"] = save.configFilePath;
    document["savedDataFilePath"] = save.savedDataFilePath;
    document["gridSize"] = {{"x", save.gridSize.x}, {"y", save.gridSize.y}};
    Engine::Json layers = Engine::Json::array();
    for (const LayerSaveData& layer : save.grid) {
        Engine::Json entry = Engine::Json::object();
        entry["layerName"] = layer.layerName;
        entry["tileList"] = layer.tileList;
        entry["tileMap"] = layer.tileMap;
        layers.push_back(std::move(entry));
    }
    document["grid"] = std::move(layers);
    return document.dump(1);
}

namespace {

const Engine::Json& Member(const Engine::Json& object, const char* key) {
    // The object test comes first since a list entry in the file may be a number or a text. The
    // returned reference points into the given object, which must stay alive while it is used.
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(std::string("\"") + key + "\" is missing");
    }
    return object.at(key);
}

std::string TextOf(const Engine::Json& value, const char* what) {
    if (!value.is_string()) {
        throw std::runtime_error(std::string(what) + " must be a text");
    }
    return value.get<std::string>();
}

int SideOf(const Engine::Json& value, const char* what) {
    if (!value.is_number_integer()) {
        throw std::runtime_error(std::string(what) + " must be a whole number");
    }
    // Read wide and range-checked before narrowing: 4294967297 cut to 32 bits would become 1 and
    // pass as a side.
    const auto side = value.get<long long>();
    if (side < 0 || side > ME_GridUtils::Constants::MAX_GRID_SIDE) {
        throw std::runtime_error(std::string(what) + " must be 0 to 256, not " +
                                 std::to_string(side));
    }
    return static_cast<int>(side);
}

} // namespace

std::optional<SaveData> ME_SaveUtils::FromJson(const std::string& text, std::string& error) {
    SaveData save;
    // The helpers and the checks below report bad input by throwing, and the handler at the end
    // turns that into the error text. The caller's error string is not touched on success.
    try {
        const Engine::Json document = Engine::ParseJson(text);
        if (!document.is_object()) {
            throw std::runtime_error("a map file must hold an object");
        }
        // Both paths may be absent, but one that is present must be a text.
        if (document.contains("configFilePath")) {
            save.configFilePath = TextOf(document.at("configFilePath"), "\"configFilePath\"");
        }
        if (document.contains("savedDataFilePath")) {
            save.savedDataFilePath =
                TextOf(document.at("savedDataFilePath"), "\"savedDataFilePath\"");
        }
        const Engine::Json& size = Member(document, "gridSize");
        save.gridSize = {SideOf(Member(size, "x"), "gridSize.x"),
                         SideOf(Member(size, "y"), "gridSize.y")};
        const Engine::Json& layers = Member(document, "grid");
        if (!layers.is_array()) {
            throw std::runtime_error("\"grid\" must be a list");
        }
        // SideOf has limited both sides to 256, so the product is at most 65536. With a zero side
        // it is 0, and each layer's tile map must then be empty.
        const std::size_t cells =
            static_cast<std::size_t>(save.gridSize.x) * static_cast<std::size_t>(save.gridSize.y);
        for (const Engine::Json& entry : layers) {
            LayerSaveData layer;
            layer.layerName = TextOf(Member(entry, "layerName"), "\"layerName\"");
            const Engine::Json& ids = Member(entry, "tileList");
            const Engine::Json& map = Member(entry, "tileMap");
            if (!ids.is_array() || !map.is_array()) {
                throw std::runtime_error("\"tileList\" and \"tileMap\" of layer " +
                                         layer.layerName + " must be lists");
            }
            if (ids.size() > Constants::MAX_TILE_IDS) {
                throw std::runtime_error("layer " + layer.layerName +
                                         " lists more than 32767 tile ids");
            }
            if (map.size() != cells) {
                throw std::runtime_error("the tile map of layer " + layer.layerName + " has " +
                                         std::to_string(map.size()) + " entries, not " +
                                         std::to_string(cells));
            }
            for (const Engine::Json& id : ids) {
                layer.tileList.push_back(TextOf(id, "a tile id"));
            }
            layer.tileMap.reserve(cells);
            for (const Engine::Json& index : map) {
                if (!index.is_number_integer()) {
                    throw std::runtime_error("the tile map of layer " + layer.layerName +
                                             " must hold whole numbers");
                }
                const auto value = index.get<long long>();
                // Compared before the cast to 16 bits, where 65536 would turn into 0 and name a
                // tile. With two ids listed, -1, 0 and 1 pass and 2 is refused; with none, just -1
                // passes.
                if (value < -1 || value >= static_cast<long long>(layer.tileList.size())) {
                    throw std::runtime_error("the tile map of layer " + layer.layerName +
                                             " names tile " + std::to_string(value) + " of " +
                                             std::to_string(layer.tileList.size()));
                }
                layer.tileMap.push_back(static_cast<std::int16_t>(value));
            }
            save.grid.push_back(std::move(layer));
        }
    } catch (const std::exception& e) {
        // Failed parsing and failed checks both end here, and the partly filled record is dropped.
        error = e.what();
        return std::nullopt;
    }
    return save;
}

std::string ME_SaveUtils::Check(const SaveData& save) {
    // Must come before the cell count, since a negative side cast to an unsigned type would become
    // a huge number. The first problem found is the one returned.
    if (!ME_GridUtils::IsValidSize(save.gridSize)) {
        return "the grid size " + std::to_string(save.gridSize.x) + " x " +
               std::to_string(save.gridSize.y) + " is outside 0 to 256";
    }
    const std::size_t cells =
        static_cast<std::size_t>(save.gridSize.x) * static_cast<std::size_t>(save.gridSize.y);
    for (const LayerSaveData& layer : save.grid) {
        if (layer.tileList.size() > Constants::MAX_TILE_IDS) {
            return "layer " + layer.layerName + " lists more than 32767 tile ids";
        }
        if (layer.tileMap.size() != cells) {
            return "the tile map of layer " + layer.layerName + " has " +
                   std::to_string(layer.tileMap.size()) + " entries, not " + std::to_string(cells);
        }
        for (const std::int16_t index : layer.tileMap) {
            // The list's length was limited above, so it fits an int and the comparison stays
            // signed, which -1 needs.
            if (index < -1 || index >= static_cast<int>(layer.tileList.size())) {
                return "the tile map of layer " + layer.layerName + " names tile " +
                       std::to_string(index) + " of " + std::to_string(layer.tileList.size());
            }
        }
    }
    return "";
}

} // namespace Tolv::MapEditor
