/*
 * Lookups by key that return null for an unknown one; the pointers are borrowed.
 */
#include "dev_tools/map_editor/model/MapEditorData.h"

namespace Tolv::MapEditor {

TileConfigData* ConfigData::FindTile(const std::string& id) const {
    const auto it = tileConfigDict.find(id);
    return it == tileConfigDict.end() ? nullptr : it->second;
}

ME_LayerViewController* SessionData::FindLayerView(const std::string& name) const {
    // The pairs keep insertion order, so this is a linear scan and the first match wins.
    for (const auto& [layerName, view] : layerViewDict) {
        if (layerName == name) {
            return view;
        }
    }
    return nullptr;
}

} // namespace Tolv::MapEditor
