#pragma once
// One layer of the map: its tiles by anchor cell, its occupancy, and its look (shown, faded,
// drawing order).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dev_tools/map_editor/views/EditorViewController.h"
#include "engine/scene/Handle.h"
#include "framework/grid_geometry/TopDownGridView.h"

namespace Engine {
class SceneObject;
class SortingGroup;
} // namespace Engine

namespace Tolv::MapEditor {

class ME_TileViewController;

struct LayerData {
    std::string name;
    /// The tile anchored in each cell, or null; index y * width + x.
    std::vector<ME_TileViewController*> tiles;
    /// 1 where a tile of this layer covers the cell, 0 where it is free (empty until a grid exists).
    std::vector<std::int16_t> mapping;
    bool isEnabled = true;
    float alpha = 1.0f;
    int sortingOrder = 0;
};

class ME_LayerViewController final : public EditorViewController {
public:
    ME_LayerViewController() = default;
    ME_LayerViewController(const ME_LayerViewController& other)
        : EditorViewController(other)
        , sortingGroup(other.sortingGroup) {}

    LayerData data;
    Engine::Handle<Engine::SortingGroup> sortingGroup;

    /// Shows the layer when enabled (and applies its alpha), hides it otherwise.
    void SetTileVisuals();
    void SetAlpha();
    void SetSortingOrder();

    static void RegisterType();
};

/// The grid's geometry: one world unit per cell (0.95 of tile, 0.05 of spacing), centred on the
/// origin.
struct GridData {
    std::shared_ptr<Framework::Utils::TopDownGridView> gridView;

    Engine::Vector2Int Size() const {
        return gridView ? gridView->GetGridSize() : Engine::Vector2Int{0, 0};
    }
};

/// The grid object with its geometry.
class ME_GridViewController final : public EditorViewController {
public:
    ME_GridViewController() = default;
    ME_GridViewController(const ME_GridViewController& other) : EditorViewController(other) {}

    GridData data;
    /// The grid-cell markers made for this grid.
    std::vector<Engine::Handle<Engine::SceneObject>> markers;

    static void RegisterType();
};

} // namespace Tolv::MapEditor
