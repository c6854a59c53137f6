#pragma once
// Layers and the tiles on them: making a layer and its view, the footprint rules of placing and
// removing a tile (occupancy is one 16-bit flag per cell), and the layer buttons of the menus.

#include "dev_tools/map_editor/model/LayerConfigData.h"
#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "engine/math/Vector2Int.h"

namespace Engine {
class SceneObject;
}

namespace Tolv::MapEditor {

struct MapEditorData;
class LayerButtonViewController;
class ME_TileViewController;

class ME_LayerUtils {
public:
    ME_LayerUtils() = delete;

    /// The layer's view registered in the session, its drawing order set; then "addLayer" and
    /// "selectLayer" are published for it.
    static void CreateLayer(MapEditorData& data, LayerConfigData& layerConfigData);
    /// A view of the template "Layer" holding `layerData`, at the origin and shown.
    static ME_LayerViewController* CreateLayerView(const LayerData& layerData);
    /// A layer button for the layer under `parent` (menus).
    static LayerButtonViewController* CreateLayerButton(LayerConfigData& configData,
                                                        Engine::SceneObject* parent);

    /// Every cell of a footprint of `size` anchored at `cell` lies inside the grid and is free on
    /// the layer (a layer whose arrays do not fit the grid has no free cell).
    static bool CanPlaceTile(const LayerData& layer, Engine::Vector2Int cell,
                             Engine::Vector2Int size, Engine::Vector2Int gridSize);
    /// Sets the layer's occupancy of a footprint (which must fit the grid) to `value`.
    static void MarkFootprint(LayerData& layer, Engine::Vector2Int cell, Engine::Vector2Int size,
                              Engine::Vector2Int gridSize, std::int16_t value);
    /// Makes the tile, puts it on the anchor cell's centre under the layer's view, stores it in the
    /// anchor's slot and marks its footprint. The caller has tested the fit. Null when no view
    /// could be made.
    static ME_TileViewController* PlaceTile(ME_LayerViewController& layerView, const GridData& grid,
                                            const TileConfigData& configData,
                                            Engine::Vector2Int cell);
    /// Clears the tile's slot and its footprint on the layer, then returns it to the asset service.
    static void RemoveTile(ME_LayerViewController& layerView, ME_TileViewController& tile,
                           Engine::Vector2Int tileSize, Engine::Vector2Int gridSize);
};

} // namespace Tolv::MapEditor
