/*
 * Tests the highlight module, which darkens the screen and leaves chosen things lit and touchable.
 * UI elements are lifted by highlighter id, board cells are lit as holes in the overlay, and
 * pieces either light the cells they cover or have their views lifted. The fixture builds the
 * canvas, button and overlay, then hands the module to the UI manager. Most checks ask which
 * object a touch reaches first, since lifting, holes and darkening all show up there. UI and board
 * highlights share one overlay, which stays up while either is active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderLayers.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/view/ViewController.h"
#include "screens/modules/HighlightModule.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "ui_framework/manager/UIManager.h"

namespace {

using Engine::Vector2;
using Engine::Vector2Int;

// The 400 x 200 screen with a UI manager holding the highlight module: its overlay covers the
// screen, and a button on the right carries the highlighter "button".
class HighlightModuleTest : public UiTest::UiInputFixture {
protected:
    // The button sits 120 right of the middle of the 400 x 200 screen, at (200 + 120, 100). It
    // spans x 270 to 370 and y 75 to 125, so ELSEWHERE lies outside it.
    static constexpr Vector2 BUTTON{320, 100};
    static constexpr Vector2 ELSEWHERE{40, 40};

    void SetUp() override {
        UiInputFixture::SetUp();
        // Gives each test its own contexts, so entities made in one test can't match the config
        // ids looked up in another.
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        Engine::SceneObject::Create("UI")->AddComponent<Tolv::UISystem::UIManager>();
        buttonObject = &MakeImage("Button", {100, 50}, {120, 0}).GetSceneObject();
        buttonObject->AddComponent<UIHighlighter>().id = "button";
        // Made after the button and so lying over it: a touch on the button reaches the overlay
        // unless the button is lifted. The clear colour does not stop it from taking touches.
        overlay = &MakeImage("Highlight", {400, 200}, {}, {0, 0, 0, 0});
        Engine::SceneObject& parent = overlay->GetSceneObject();
        Engine::SceneObject* dark = MakeElement("Dark", {400, 200}, {}, &parent);
        module = &parent.AddComponent<HighlightModule>();
        module->canvas = &canvas->GetSceneObject();
        module->parent = &parent;
        module->dark = dark;
        module->image = overlay;
        Tolv::UISystem::UIManager::AddModule(*module);
    }

    /// The object whose graphic a touch at the point reaches first.
    Engine::SceneObject* TouchedAt(Vector2 point) const {
        const auto hits = system->RaycastAll(point);
        return hits.empty() ? nullptr : hits.front().object.Get();
    }

    /// A hole object of a cell (inactive until lit), 40 x 40 at the position.
    Engine::SceneObject* Cell(Vector2Int cell, Vector2 position = {-150, -70}) {
        // The object's name is its cell key, which lets the piece test compare lit cells by name.
        // The default position puts the hole around screen point (50, 30), covering x 30 to 70 and
        // y 10 to 50.
        Engine::SceneObject* object = MakeElement(HighlightModule::CellKey(cell), {40, 40},
                                                  position, &overlay->GetSceneObject());
        object->SetActive(false);
        module->SetTileObject(cell, object);
        return object;
    }

    Engine::SceneObject* buttonObject = nullptr;
    Engine::Ui::Image* overlay = nullptr;
    HighlightModule* module = nullptr;
};

TEST_F(HighlightModuleTest, TheSameIdLiftedTwiceIsListedOnceAndDroppingItTakesBackWhatItAdded) {
    EXPECT_FALSE(overlay->GetSceneObject().IsActiveSelf()) << "nothing highlighted yet";
    module->AddHighlight("button", true, true);
    module->AddHighlight("button", true, true);
    EXPECT_EQ(module->ActiveUiHighlightCount(), 1u);
    const auto* lifted = buttonObject->GetComponent<Engine::Ui::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingLayerName, "UI");
    EXPECT_EQ(lifted->sortingOrder, 100);
    // The second lift uses the canvas the first one added; a button with two would not be restored
    // by one removal.
    EXPECT_EQ(buttonObject->GetComponents<Engine::Ui::Canvas>().size(), 1u);
    EXPECT_EQ(TouchedAt(BUTTON), buttonObject) << "the lifted button still takes its touches";
    EXPECT_EQ(TouchedAt(ELSEWHERE), &overlay->GetSceneObject()) << "the overlay takes the rest";

    // Lifted again without touches: the raycaster goes, and the overlay takes the button's touch.
    module->AddHighlight("button", false, true);
    EXPECT_EQ(module->ActiveUiHighlightCount(), 1u);
    EXPECT_EQ(buttonObject->GetComponent<Engine::Ui::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(TouchedAt(BUTTON), &overlay->GetSceneObject());

    module->RemoveHighlight("button");
    EXPECT_EQ(module->ActiveUiHighlightCount(), 0u);
    // The button had neither component before the lift, so dropping the highlight has to remove
    // both.
    EXPECT_EQ(buttonObject->GetComponent<Engine::Ui::Canvas>(), nullptr);
    EXPECT_EQ(buttonObject->GetComponent<Engine::Ui::CanvasGroup>(), nullptr);
    EXPECT_FALSE(overlay->GetSceneObject().IsActiveSelf());
    Step();
    EXPECT_EQ(TouchedAt(BUTTON), buttonObject) << "back on the canvas's own raycaster";
}

TEST_F(HighlightModuleTest, WithoutDarkeningTouchesPassAndAnUnknownIdOnlyRefreshesTheOverlay) {
    // Lifted without darkening: the overlay shows no image, so touches reach the whole screen.
    module->AddHighlight("button", true, false);
    EXPECT_TRUE(overlay->GetSceneObject().IsActiveSelf());
    // The overlay object is active but its image is off, so there is no graphic to take the touch.
    EXPECT_FALSE(overlay->IsEnabled());
    EXPECT_EQ(TouchedAt(ELSEWHERE), nullptr);
    module->RemoveHighlight("button");

    // An unknown id only refreshes the overlay.
    module->AddHighlight("nobody", true, true);
    EXPECT_EQ(module->ActiveUiHighlightCount(), 0u);
    EXPECT_FALSE(overlay->GetSceneObject().IsActiveSelf());
}

TEST_F(HighlightModuleTest, AHighlighterMadeAfterTheModuleStartedCanBeLiftedAndTheFirstOfAnIdWins) {
    // Made as a template is: its id is set before the object goes live.
    const auto made = [this](const std::string& name) {
        Engine::SceneObject* card = &MakeImage(name, {60, 60}, {-120, 0}).GetSceneObject();
        card->SetActive(false);
        card->AddComponent<UIHighlighter>().id = "card";
        card->SetActive(true);
        return card;
    };
    Engine::SceneObject* card = made("Card");
    Engine::SceneObject* second = made("Card2");
    module->AddHighlight("card", true, true);
    EXPECT_NE(card->GetComponent<Engine::Ui::Canvas>(), nullptr);
    EXPECT_EQ(second->GetComponent<Engine::Ui::Canvas>(), nullptr);

    // The first one goes: its entry goes with it, and the next one made takes the id.
    module->RemoveHighlight("card");
    // Card2 is still alive but lost the id when it was made, and it does not move up when the
    // first card goes. The id is free for Card3.
    Engine::SceneObject::Destroy(card);
    Engine::SceneObject* third = made("Card3");
    module->AddHighlight("card", true, true);
    EXPECT_NE(third->GetComponent<Engine::Ui::Canvas>(), nullptr);
}

TEST_F(HighlightModuleTest, LitHolesPassTouchesAndTheRestOfTheOverlayTakesThem) {
    module->AddHighlight("button", true, true);
    // True means the overlay takes the touch at this point, false that it lets it through.
    EXPECT_TRUE(module->IsRaycastLocationValid({50, 30}, nullptr)) << "no holes: all taken";
    Cell({0, 0});
    module->HighlightTiles({{0, 0}});
    EXPECT_FALSE(module->IsRaycastLocationValid({50, 30}, nullptr));
    EXPECT_TRUE(module->IsRaycastLocationValid({120, 30}, nullptr));
    // Nothing else lies at this point, so a touch that passes the hole reaches no object.
    EXPECT_EQ(TouchedAt({50, 30}), nullptr) << "through the hole to what lies below";
    EXPECT_EQ(TouchedAt({120, 30}), &overlay->GetSceneObject());

    // Removing the last UI highlight keeps the board highlight's overlay up.
    module->RemoveHighlight("button");
    // The tile highlight alone is now enough to keep the overlay active. Only when the board
    // highlight goes too is it hidden.
    EXPECT_TRUE(overlay->GetSceneObject().IsActiveSelf());
    module->RemoveBoardHighlight();
    EXPECT_FALSE(overlay->GetSceneObject().IsActiveSelf());
}

struct PieceCase {
    const char* name;
    Vector2Int size;
    // Tells a piece without a size component from one whose size is zero: the first covers one
    // cell, the second none.
    bool sized;
    std::vector<Vector2Int> lit;
};

class HighlightPiecesTest : public HighlightModuleTest,
                            public testing::WithParamInterface<PieceCase> {};

TEST_P(HighlightPiecesTest, APieceLightsTheCellsItCovers) {
    const PieceCase& c = GetParam();
    std::vector<Engine::SceneObject*> cells;
    // Covers x 3 to 6 and y 4 to 8, one cell more on each side than the largest piece, so a piece
    // that lights too much is noticed. The order, x first and then y, must match the lit lists of
    // the cases, because the names are compared in order.
    for (int x = 3; x <= 6; ++x) {
        for (int y = 4; y <= 8; ++y) {
            cells.push_back(Cell({x, y}));
        }
    }
    DataModel::GameEntity* piece = DataModel::Contexts::sharedInstance().game().CreateEntity();
    piece->AddConfigId("tower");
    // The cells are keyed by the first two numbers only; the third has no part in which ones are
    // lit.
    piece->AddGridElementPosition({4, 5, 2});
    if (c.sized) {
        piece->AddGridElementSize(c.size);
    }
    // No entity has the id "nothing", and it must not disturb the cells lit for "tower".
    module->HighlightPieces({"tower", "nothing"}, false);
    std::vector<std::string> lit;
    for (Engine::SceneObject* cell : cells) {
        if (cell->IsActiveSelf()) {
            lit.push_back(cell->Name());
        }
    }
    std::vector<std::string> expected;
    for (Vector2Int cell : c.lit) {
        expected.push_back(HighlightModule::CellKey(cell));
    }
    EXPECT_EQ(lit, expected);
    // Holds for the zero-width piece too: the board counts as highlighted and the overlay is up
    // although no cell is lit.
    EXPECT_TRUE(module->IsBoardHighlighted());
    EXPECT_TRUE(overlay->GetSceneObject().IsActiveSelf());
}

// A 2 x 3 piece at (4, 5) covers x 4 to 5 and y 5 to 7, six cells with the position as the lowest
// corner.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HighlightPiecesTest,
    testing::Values(
        PieceCase{"TwoByThree", {2, 3}, true, {{4, 5}, {4, 6}, {4, 7}, {5, 5}, {5, 6}, {5, 7}}},
        PieceCase{"Unsized", {}, false, {{4, 5}}}, PieceCase{"EmptyWidth", {0, 3}, true, {}}),
    [](const testing::TestParamInfo<PieceCase>& tested) { return tested.param.name; });

TEST_F(HighlightModuleTest, ALiftedViewThatGoesBackToItsPoolIsDroppedAndRestored) {
    ViewController::RegisterType();
    std::vector<Engine::SceneObject*> views;
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject* view = Engine::SceneObject::Create("Unit" + std::to_string(i));
        // The child is there to show that lifting changes the layer below the view's root as well,
        // and that dropping the view puts it back.
        Engine::SceneObject::Create("Body", view);
        auto& controller = view->AddComponent<ViewController>();
        DataModel::GameEntity* unit = DataModel::Contexts::sharedInstance().game().CreateEntity();
        unit->AddConfigId("warrior");
        unit->AddGridElementPosition({i, 0, 0});
        // Ties the entity to its scene object, so a highlight asked for by config id can reach the
        // view to lift.
        unit->AddView(&controller);
        views.push_back(view);
    }
    module->HighlightPieces({"warrior"}, true);
    // Repeating the call must not list the views again, as the count of 2 checks.
    module->HighlightPieces({"warrior"}, true);
    EXPECT_EQ(module->LiftedPieceCount(), 2u) << "each view listed once";
    const int ui = Engine::RenderLayers::NameToLayer("UI");
    for (Engine::SceneObject* view : views) {
        ASSERT_NE(view->GetComponent<Engine::SortingGroup>(), nullptr);
        EXPECT_EQ(view->GetComponent<Engine::SortingGroup>()->sortingOrder, 100);
        EXPECT_EQ(view->Child(0)->Layer(), ui);
    }

    // The first returns to its pool (pools deactivate what they take back): restored and dropped
    // at once, so whatever reuses it is not lifted.
    views[0]->SetActive(false);
    EXPECT_EQ(module->LiftedPieceCount(), 1u);
    const auto* left = views[0]->GetComponent<Engine::SortingGroup>();
    // A sorting group that is gone and one that is only disabled both count as restored, since
    // neither lifts the view.
    EXPECT_TRUE(left == nullptr || !left->IsEnabled());
    EXPECT_EQ(views[0]->Child(0)->Layer(), Engine::RenderLayers::Constants::DEFAULT);
    views[0]->SetActive(true);
    EXPECT_FALSE(views[0]->GetComponent<Engine::SortingGroup>()->IsLive()) << "reused: not lifted";

    // The second is destroyed: removing the highlight touches only what is still alive.
    Engine::SceneObject::Destroy(views[1]);
    module->RemoveBoardHighlight();
    // Both views have left by now, one through its pool and one destroyed, so the list must be
    // empty and the board flag cleared.
    EXPECT_EQ(module->LiftedPieceCount(), 0u);
    EXPECT_FALSE(module->IsBoardHighlighted());
}

} // namespace
