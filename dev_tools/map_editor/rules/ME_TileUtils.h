#pragma once
// Making tile views: placed tiles on the grid and the previews on the tile buttons.

#include "dev_tools/map_editor/model/TileConfigData.h"
#include "dev_tools/map_editor/views/ME_TileViewController.h"

namespace Engine {
class SceneObject;
}

namespace Tolv::MapEditor {

class TileButtonViewController;

class ME_TileUtils {
public:
    ME_TileUtils() = delete;

    /// A tile view of the tile's template (the generic tile when it has none) carrying `tileData`,
    /// with a box over its footprint when the template has no hit-test shape of its own, under
    /// `parent`, shown.
    static ME_TileViewController* CreateTile(const TileConfigData& configData,
                                             const TileData& tileData, Engine::SceneObject* parent);
    /// A tile button for the tile under `parent` (menus).
    static TileButtonViewController* CreateTileButton(const TileConfigData& configData,
                                                      Engine::SceneObject* parent);
    /// The preview of the tile on its button: scaled to fit 70 units, shown.
    static ME_TileViewController* CreateUITile(const TileConfigData& configData,
                                               TileButtonViewController& button);

    /// Puts the object and everything under it on a render layer (previews draw with the UI).
    static void SetLayerBelow(Engine::SceneObject& object, int layer);

private:
    static ME_TileViewController* MakeTileView(const TileConfigData& configData);
};

} // namespace Tolv::MapEditor
