#include "dev_tools/map_editor/rules/ME_TileUtils.h"

#include "dev_tools/map_editor/services/IAssetService.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::MapEditor {

ME_TileViewController* ME_TileUtils::MakeTileView(const TileConfigData& configData) {
    Engine::SceneObject* object = MapEditorServices::Asset().GetAsset(configData.prefab);
    if (object == nullptr) {
        return nullptr;
    }
    auto* view = object->GetComponent<ME_TileViewController>();
    if (view == nullptr) {
        view = &object->AddComponent<ME_TileViewController>();
    }
    return view;
}

void ME_TileUtils::SetLayerBelow(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (Engine::SceneObject* child : object.Children()) {
        SetLayerBelow(*child, layer);
    }
}

ME_TileViewController* ME_TileUtils::CreateTile(const TileConfigData& configData,
                                                const TileData& tileData,
                                                Engine::SceneObject* parent) {
    ME_TileViewController* view = MakeTileView(configData);
    if (view == nullptr) {
        return nullptr;
    }
    Engine::SceneObject& object = view->GetSceneObject();
    // A template without a shape gets a box over the footprint, growing towards larger x and y
    // from the anchor cell. A pooled object of a shared template (the generic tile) may have
    // served a tile of another size, so a box the editor added is sized again each time.
    if (!Engine::Physics2D::HasShape(object) || view->addedShape) {
        auto* box = object.GetComponent<Engine::BoxCollider2D>();
        if (box == nullptr) {
            box = &object.AddComponent<Engine::BoxCollider2D>();
        }
        view->addedShape = true;
        box->SetEnabled(true);
        const auto sizeX = static_cast<float>(configData.size.x);
        const auto sizeY = static_cast<float>(configData.size.y);
        box->SetSize({sizeX, sizeY});
        box->SetOffset({sizeX * 0.5f - 0.5f, sizeY * 0.5f - 0.5f});
    }
    SetLayerBelow(object, Engine::RenderLayers::Constants::DEFAULT);
    view->data = tileData;
    view->ShowId(configData.id);
    object.SetParent(parent, false);
    view->OnShow();
    return view;
}

} // namespace Tolv::MapEditor
