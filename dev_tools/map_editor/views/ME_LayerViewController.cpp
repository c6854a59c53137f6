/*
 * Applies a layer's data to its scene object, its tiles and its sorting group. Nothing here
 * watches the data, so after a field changes the matching Set method has to be called.
 */
#include "dev_tools/map_editor/views/ME_LayerViewController.h"

#include "dev_tools/map_editor/views/ME_TileViewController.h"
#include "engine/render/Drawable.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::MapEditor {

void ME_LayerViewController::SetTileVisuals() {
    GetSceneObject().SetActive(data.isEnabled);
    // A disabled layer skips the fade; an alpha changed meanwhile reaches the tiles when this runs
    // again with the layer enabled.
    if (data.isEnabled) {
        SetAlpha();
    }
}

void ME_LayerViewController::SetAlpha() {
    for (ME_TileViewController* tile :
         GetSceneObject().GetComponentsBelow<ME_TileViewController>()) {
        tile->SetAlpha(data.alpha);
    }
}

void ME_LayerViewController::SetSortingOrder() {
    // With no sorting group to resolve, the order stays in the data only.
    if (Engine::SortingGroup* group = sortingGroup.Get()) {
        group->sortingOrder = data.sortingOrder;
    }
}

void ME_LayerViewController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ME_LayerViewController>("ME_LayerViewController")
        .Reference("sortingGroup", &ME_LayerViewController::sortingGroup);
}

void ME_GridViewController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ME_GridViewController>("ME_GridViewController");
}

} // namespace Tolv::MapEditor
