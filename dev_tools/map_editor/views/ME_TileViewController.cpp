/*
 * Fades a tile as a whole while keeping the relative transparency of its parts. OnShow collects
 * the sprites, world texts and UI texts with their alphas in paired lists, and SetAlpha multiplies
 * from those lists, so a fade reaches only what the last OnShow found. The generic tile adds a
 * text for its id.
 */
#include "dev_tools/map_editor/views/ME_TileViewController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Tolv::MapEditor {

void ME_TileViewController::OnShow() {
    // An object can be shown more than once; without clearing, each showing would append its parts
    // again. A handle list and its alpha list must stay equal in length, as SetAlpha uses one
    // index for both.
    childSprites.clear();
    initialChildSpriteAlphaValues.clear();
    childTexts.clear();
    initialChildTextsAlphaValues.clear();
    childUITexts.clear();
    initialChildUITextsAlphaValues.clear();
    const Engine::SceneObject& object = GetSceneObject();
    for (Engine::SpriteRenderer* sprite : object.GetComponentsBelow<Engine::SpriteRenderer>(true)) {
        childSprites.emplace_back(sprite);
        initialChildSpriteAlphaValues.push_back(sprite->color.a);
    }
    for (Engine::WorldText* text : object.GetComponentsBelow<Engine::WorldText>(true)) {
        childTexts.emplace_back(text);
        initialChildTextsAlphaValues.push_back(text->color.a);
    }
    for (Engine::Ui::Text* text : object.GetComponentsBelow<Engine::Ui::Text>(true)) {
        childUITexts.emplace_back(text);
        initialChildUITextsAlphaValues.push_back(text->color.a);
    }
    // Activation comes last, when the lists are already complete.
    EditorViewController::OnShow();
}

void ME_TileViewController::SetAlpha(float alpha) {
    for (std::size_t i = 0; i < childSprites.size(); ++i) {
        // A handle that no longer resolves is skipped but keeps its place, so later indices still
        // match their alphas.
        if (Engine::SpriteRenderer* sprite = childSprites[i].Get()) {
            // Starts from the recorded alpha, not the current one, so calls do not add up: a
            // recorded 0.8 faded by 0.5 gives 0.4, and a later call with 1 gives 0.8 again.
            sprite->color.a = initialChildSpriteAlphaValues[i] * alpha;
        }
    }
    for (std::size_t i = 0; i < childTexts.size(); ++i) {
        if (Engine::WorldText* text = childTexts[i].Get()) {
            text->color.a = initialChildTextsAlphaValues[i] * alpha;
        }
    }
    for (std::size_t i = 0; i < childUITexts.size(); ++i) {
        if (Engine::Ui::Text* text = childUITexts[i].Get()) {
            text->color.a = initialChildUITextsAlphaValues[i] * alpha;
        }
    }
}

void ME_TileViewController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ME_TileViewController>("ME_TileViewController");
}

void GenericTileViewController::ShowId(const std::string& tileId) {
    if (Engine::WorldText* text = id.Get()) {
        text->text = tileId;
    }
}

void GenericTileViewController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<GenericTileViewController>("GenericTileViewController")
        .Reference("id", &GenericTileViewController::id);
}

} // namespace Tolv::MapEditor
