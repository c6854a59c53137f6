#pragma once
// Everything the editor holds: the loaded configuration, the map being edited (its views) and
// the save record.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dev_tools/map_editor/model/LayerConfigData.h"
#include "dev_tools/map_editor/model/SaveData.h"

namespace Tolv::MapEditor {

class ME_GridViewController;
class ME_LayerViewController;

struct ConfigData {
    std::shared_ptr<GridConfigData> gridConfig;
    std::map<std::string, TileConfigData*> tileConfigDict;
    std::map<std::string, LayerConfigData*> layerDict;

    /// The tile's configuration, or null when the id is not configured.
    TileConfigData* FindTile(const std::string& id) const;
};

struct SessionData {
    /// Layer views by layer name, in the order they were added.
    std::vector<std::pair<std::string, ME_LayerViewController*>> layerViewDict;
    ME_GridViewController* grid = nullptr;
    std::string selectedLayerId;
    std::string selectedTileId;

    ME_LayerViewController* FindLayerView(const std::string& name) const;
};

struct MapEditorData {
    ConfigData config;
    std::unique_ptr<SessionData> session = std::make_unique<SessionData>();
    SaveData save;
};

} // namespace Tolv::MapEditor
