/*
 * Switches a view object on when it is shown and off when it is reset, when it also goes back
 * through MapEditorServices, which must be initialised by then.
 */
#include "dev_tools/map_editor/views/EditorViewController.h"

#include "dev_tools/map_editor/services/IAssetService.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::MapEditor {

void EditorViewController::OnShow() {
    GetSceneObject().SetActive(true);
}

void EditorViewController::OnReset() {
    GetSceneObject().SetActive(false);
    MapEditorServices::Asset().ReturnAsset(&GetSceneObject());
}

} // namespace Tolv::MapEditor
