// What the views show: a layer's fade and visibility over its tiles' own alphas, and the tile
// buttons' previews (scaled into 70 units, shown only low enough in the tile panel).

#include <gtest/gtest.h>

#include "dev_tools/map_editor/menus/EditorButtons.h"
#include "dev_tools/map_editor/rules/ME_LayerUtils.h"
#include "dev_tools/map_editor/rules/ME_TileUtils.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "tests/dev_tools/map_editor/EditorFixture.h"

namespace MapEditorTest {
namespace {

class EditorViews : public EditorFixture {};

TEST_F(EditorViews, ALayerFadesAndHidesItsTilesAndKeepsTheirOwnAlpha) {
    LoadConfig();
    CreateGrid(2, 1);
    Select("Ground", "a");
    Click({0, 0});
    ME_LayerViewController& ground = *data->session->FindLayerView("Ground");
    // The first slot is cell {0, 0}, where the click placed "a".
    ME_TileViewController& tile = *ground.data.tiles[0];
    ASSERT_FALSE(tile.childSprites.empty());
    Engine::SpriteRenderer& sprite = *tile.childSprites[0].Get();
    ASSERT_FALSE(tile.childTexts.empty());
    EXPECT_EQ(tile.childTexts[0].Get()->text, "a");

    // Setting the alpha in the data changes nothing on the screen until SetTileVisuals applies it.
    ground.data.alpha = 0.5f;
    ground.SetTileVisuals();
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_FLOAT_EQ(tile.childTexts[0].Get()->color.a, 0.5f);
    // Fading from the already faded colour would give 0.5 x 0.25 = 0.125.
    ground.data.alpha = 0.25f;
    ground.SetTileVisuals();
    EXPECT_FLOAT_EQ(sprite.color.a, 0.25f); // from the recorded alpha, not the faded one

    // Hiding switches off the layer's own object, and the tiles go with it as its children.
    ground.data.isEnabled = false;
    ground.SetTileVisuals();
    EXPECT_FALSE(ground.GetSceneObject().IsActiveInHierarchy());
    ground.data.isEnabled = true;
    ground.SetTileVisuals();
    EXPECT_TRUE(tile.GetSceneObject().IsActiveInHierarchy());
}

TEST_F(EditorViews, ATileButtonsPreviewFitsSeventyUnitsAndShowsOnlyBelowTheMiddle) {
    LoadConfig(R"({"layerList": [{"name": "L", "tileSets": [{"tiles": [
        {"id": "one"}, {"id": "wide", "size": {"x": 2, "y": 1}}]}]}]})");
    struct Case {
        const char* id;
        float scale;
        Engine::Vector3 position;
    };
    // The scale is 70 divided by the longer side: 70 / 1 = 70 for "one" and 70 / 2 = 35 for
    // "wide". The two-cell tile also moves left by about half a cell, to -17, so that it sits
    // centred.
    for (const Case& c :
         {Case{"one", 70.0f, {0.0f, 0.0f, -15.0f}}, Case{"wide", 35.0f, {-17.0f, 0.0f, -15.0f}}}) {
        SCOPED_TRACE(c.id);
        TileButtonViewController* button =
            ME_TileUtils::CreateTileButton(*data->config.FindTile(c.id), nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->tile, nullptr);
        const Engine::Transform& preview = button->tile->GetTransform();
        EXPECT_FLOAT_EQ(preview.LocalScale().x, c.scale);
        EXPECT_EQ(preview.LocalPosition(), c.position);
        EXPECT_FALSE(button->tile->data.has_value()); // no click finds a preview

        // The limit itself is still hidden: -0.5 does not show the preview and -0.6 does.
        // Visibility is worked out in the update, so one has to run after each move.
        button->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        Engine::SceneManager::Instance().RunUpdate();
        EXPECT_FALSE(button->tile->GetSceneObject().IsActiveSelf());
        button->GetTransform().SetPosition({0.0f, -0.6f, 0.0f});
        Engine::SceneManager::Instance().RunUpdate();
        EXPECT_TRUE(button->tile->GetSceneObject().IsActiveSelf());

        // Resetting lets go of the preview and the tile data, so it comes after the checks that
        // use them; the preview reference is not used again.
        button->OnReset();
        EXPECT_EQ(button->tile, nullptr);
        EXPECT_EQ(button->GetTileData(), nullptr);
    }
}

} // namespace
} // namespace MapEditorTest
