// The editor's model driven through its messages: grid geometry, placing and removing tiles of
// several cells, the save record, growing the grid, and the cameras fitting it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dev_tools/map_editor/controllers/Controllers.h"
#include "dev_tools/map_editor/menus/Panels.h"
#include "dev_tools/map_editor/rules/ME_LayerUtils.h"
#include "dev_tools/map_editor/rules/ME_SaveUtils.h"
#include "engine/core/LogCapture.h"
#include "tests/dev_tools/map_editor/EditorFixture.h"

namespace MapEditorTest {
namespace {

using Engine::Vector2Int;
using Mapping = std::vector<std::int16_t>;

// Three tests call static helpers directly; the others start from EditorFixture, send messages
// over the bus and read the outcome from the session or the save record. A test that paints loads
// a configuration, creates a grid, selects a layer and tile and then clicks, since each step
// builds on the state left by the one before. Cells are numbered row by row, so (x, y) sits at y *
// width + x. A layer keeps two lists in that numbering: mapping flags covered cells, while the
// tile list names a tile at its anchor cell only.
TEST(GridGeometry, CellsAreOneUnitApartAndCentredOnTheOrigin) {
    const GridData grid = ME_GridUtils::MakeGridData({3, 2});
    // Centring takes half the span off the index: x = 0 - (3 - 1) / 2 = -1 and y = 0 - (2 - 1) / 2
    // = -0.5. The last cell mirrors that to (1, 0.5).
    const Engine::Vector2 first = ME_GridUtils::CellCentre(grid, {0, 0});
    const Engine::Vector2 last = ME_GridUtils::CellCentre(grid, {2, 1});
    EXPECT_NEAR(first.x, -1.0f, 1e-5f);
    EXPECT_NEAR(first.y, -0.5f, 1e-5f);
    EXPECT_NEAR(last.x, 1.0f, 1e-5f);
    EXPECT_NEAR(last.y, 0.5f, 1e-5f);
    // Column 1 spans x from -0.5 to 0.5 and row 1 spans y from 0 to 1, so this point lies just
    // inside the right edge of (1, 1).
    EXPECT_EQ(ME_GridUtils::CellAt(grid, {0.49f, 0.49f}), (Vector2Int{1, 1}));
}

TEST(CameraFit, TheOrthographicSizeShowsTheWholeGrid) {
    EXPECT_FLOAT_EQ(CameraController::OrthographicSizeFor({10, 10}), 6.0f);
    // Half the rows but twice the columns still needs a larger size, so the fit has to weigh the
    // width as well as the height.
    EXPECT_FLOAT_EQ(CameraController::OrthographicSizeFor({20, 5}), 8.3125f);
}

TEST(GridSizeField, OnlyAWholeThirtyTwoBitNumberCounts) {
    // 0 is also the answer for unreadable text, so a caller cannot tell it from a typed 0. A
    // negative number passes here and is turned down when the grid is created.
    const std::vector<std::pair<std::string, int>> cases{
        {"12", 12}, {"X:12", 0}, {"-3", -3}, {"", 0}, {"12a", 0}, {"99999999999", 0}, {" 4", 0}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(GridSizePanel::ReadSize(text), expected) << text;
    }
}

class GridRules : public EditorFixture {};

TEST_F(GridRules, AConfigurationLoadMakesOneViewPerLayerAndSelectsTheLastLayersFirstTile) {
    LoadConfig();
    ASSERT_EQ(data->session->layerViewDict.size(), 2u);
    EXPECT_EQ(data->session->layerViewDict[0].first, "Ground");
    EXPECT_EQ(data->session->layerViewDict[0].second->data.sortingOrder, 2);
    EXPECT_EQ(data->session->layerViewDict[1].second->data.sortingOrder, 3);
    EXPECT_EQ(data->session->selectedLayerId, "Top");
    EXPECT_EQ(data->session->selectedTileId, "t");
    // The tile carries its layer's name, so an id alone is enough to find the layer it belongs to.
    EXPECT_EQ(data->config.FindTile("big")->layer, "Ground");
}

TEST_F(GridRules, ALoadedConfigurationStartsAnEmptySessionAndHandsEveryOldObjectBack) {
    LoadConfig();
    CreateGrid(3, 3);
    Select("Ground", "big");
    Click({0, 0});
    LoadConfig();
    EXPECT_EQ(data->session->grid, nullptr);
    ASSERT_EQ(data->session->layerViewDict.size(), 2u);
    // Only the two new layer views are out of the pool: grid, markers and tiles went back.
    EXPECT_EQ(Tolv::Framework::Utils::SceneObjectPool::Instance().HandedOutCount(), 2u);
    // A raw screen position is published because a cell has no place without a grid. The click
    // must neither crash nor leave anything behind for the next grid, whose 2 * 2 mapping has to
    // start as zeros.
    MiniBus::PublishGameEvent(
        EventConstants::CLICK_GRID,
        {{EventConstants::POS, Engine::Vector2{540, 960}}, {EventConstants::IS_LEFT_CLICK, true}});
    CreateGrid(2, 2);
    EXPECT_EQ(Layer("Ground").mapping, Mapping(4, 0));
}

TEST_F(GridRules, AMultiCellTileIsStoredAtItsAnchorAndMarksItsWholeFootprint) {
    LoadConfig();
    CreateGrid(4, 4);
    Select("Ground", "big");
    Click({2, 1});
    Mapping expected(16, 0);
    // The anchor (2, 1) is cell 1 * 4 + 2 = 6; the 2 by 2 footprint adds the next column (7) and
    // the next row (10 and 11).
    for (const int cell : {6, 7, 10, 11}) {
        expected[static_cast<std::size_t>(cell)] = 1;
    }
    EXPECT_EQ(Layer("Ground").mapping, expected);
    std::vector<std::string> ids(16, "");
    // Cells 7, 10 and 11 are covered but have no id of their own, so whether a cell is free has to
    // be read from mapping, not from the ids.
    ids[6] = "big";
    EXPECT_EQ(Ids("Ground"), ids);

    // At (3, 1) the footprint would need column 4: refused, nothing changes.
    MiniBus::PublishGameEvent(EventConstants::CREATE_GRID,
                              {{EventConstants::SIZE, Vector2Int{4, 4}}});
    Click({3, 1});
    // The zeros also show that creating a grid of the same size again dropped the tile placed
    // before.
    EXPECT_EQ(Layer("Ground").mapping, Mapping(16, 0));
    EXPECT_EQ(Ids("Ground"), std::vector<std::string>(16, ""));
}

TEST_F(GridRules, LayersOverlapEachOtherButNotThemselves) {
    LoadConfig();
    CreateGrid(3, 3);
    Select("Ground", "a");
    Click({1, 1});
    Select("Top", "t");
    Click({1, 1});
    // (1, 1) on a grid three wide is cell 4. Both layers hold a tile there because occupancy is
    // tracked per layer.
    EXPECT_EQ(Ids("Top")[4], "t");
    EXPECT_EQ(Ids("Ground")[4], "a");
    Select("Ground", "big");
    Click({0, 0}); // its footprint would cover a
    // big needs cells 0, 1, 3 and 4 and finds 4 taken. A click does not push out a neighbour that
    // is in the way, and no part of the footprint is kept.
    EXPECT_EQ(Ids("Ground")[0], "");
    EXPECT_EQ(Ids("Ground")[4], "a");
}

TEST_F(GridRules, AReplacementThatDoesNotFitKeepsTheOldTile) {
    LoadConfig();
    CreateGrid(3, 3);
    Select("Ground", "a");
    Click({2, 2});
    Select("Ground", "big");
    Click({2, 2}); // big would leave the grid
    EXPECT_EQ(Ids("Ground")[8], "a");
    // The flag is checked along with the id: a replacement that freed the old tile before testing
    // the new one would leave a 0 here.
    EXPECT_EQ(Layer("Ground").mapping[8], 1);

    Select("Ground", "b");
    // The fit has to be judged as if a's cell were free, otherwise the old tile would block its
    // own replacement.
    Click({2, 2}); // b fits once a is gone
    EXPECT_EQ(Ids("Ground")[8], "b");
    // Passing false makes the click an erase, which must clear the id and the occupancy flag
    // together.
    Click({2, 2}, false);
    EXPECT_EQ(Ids("Ground")[8], "");
    EXPECT_EQ(Layer("Ground").mapping, Mapping(9, 0));
}

TEST_F(GridRules, ClicksWithoutAGridOrATileChangeNothing) {
    LoadConfig();
    MiniBus::PublishGameEvent(
        EventConstants::CLICK_GRID,
        {{EventConstants::POS, Engine::Vector2{540, 960}}, {EventConstants::IS_LEFT_CLICK, true}});
    CreateGrid(2, 2);
    // Capturing starts once the grid exists, so anything logged for the click without a grid is
    // not counted.
    Engine::LogCapture log;
    MiniBus::PublishGameEvent(EventConstants::SELECT_TILE,
                              {{EventConstants::TILE_ID, std::string()}});
    Click({0, 0});
    Click({0, 0}); // a held button: still one warning
    MiniBus::PublishGameEvent(EventConstants::SELECT_TILE,
                              {{EventConstants::TILE_ID, std::string("not configured")}});
    Click({1, 1});
    // Two clicks under the first selection give one warning, and the click after the second
    // selection gives the other.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 2u);
    Click({1, 1}, false); // erasing an empty cell
    // Loading selected Top, so a stray tile would land there first; Ground is checked as well.
    EXPECT_EQ(Layer("Top").mapping, Mapping(4, 0));
    EXPECT_EQ(Layer("Ground").mapping, Mapping(4, 0));
}

TEST_F(GridRules, AHeldButtonPaintsEveryFrameButNotThroughTheMenus) {
    LoadConfig();
    CreateGrid(2, 2);
    Select("Ground", "a");
    int clicks = 0;
    MiniBus::SubscribeToEvent(EventConstants::CLICK_GRID,
                              MiniBus::Handler([&](const MiniBus::Payload&) { ++clicks; }));
    // Input arrives in screen pixels, so the cell centre goes through the camera to get a point
    // that the controller will map back to (0, 0).
    const Engine::Vector2 centre = ME_GridUtils::CellCentre(data->session->grid->data, {0, 0});
    const Engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
    Engine::Input& input = Engine::Input::Instance();
    // No release is ever queued, so the button counts as held for the rest of the test.
    input.Queue(
        Engine::InputEvent::MouseAt(Engine::InputEvent::Kind::MouseDown, 0, {screen.x, screen.y}));
    input.ReadFrame(1.0 / 60.0);
    {
        // The override lasts as long as this subscription object. It needs a name and its own
        // block, so that the closing brace lifts it before the next Execute.
        Engine::Subscription overMenus = input.SetOverUiTest([](Engine::Vector2) { return true; });
        controller->Execute();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(Ids("Ground")[0], "");
    }
    controller->Execute();
    controller->Execute();
    // Two Execute calls on one held button give two clicks; painting the same tile again leaves
    // the cell as it was.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Ids("Ground")[0], "a");
}

TEST_F(GridRules, TheSaveRecordListsIdsInTheOrderMetAndIndexesThemPerCell) {
    LoadConfig();
    // The result is true on failure, the reverse of a success flag, so a caller has to stop when
    // it holds.
    EXPECT_TRUE(ME_SaveUtils::GenerateSaveData(*data)); // no grid yet
    CreateGrid(2, 2);
    Select("Ground", "a");
    Click({0, 0});
    Click({1, 1});
    Select("Ground", "b");
    Click({0, 1});
    ASSERT_FALSE(ME_SaveUtils::GenerateSaveData(*data));
    EXPECT_EQ(data->save.gridSize, (Vector2Int{2, 2}));
    ASSERT_EQ(data->save.grid.size(), 2u);
    EXPECT_EQ(data->save.grid[0].layerName, "Ground");
    EXPECT_EQ(data->save.grid[0].tileList, (std::vector<std::string>{"a", "b"}));
    // Cells 0 and 3 hold a (index 0) and cell 2, which is (0, 1), holds b (index 1). Empty is -1
    // here because 0 is a valid index, unlike in the session's mapping, where 0 means free.
    EXPECT_EQ(data->save.grid[0].tileMap, (Mapping{0, -1, 1, 0}));
    // A layer without tiles still gets a record with one entry per cell, which the length check on
    // loading relies on.
    EXPECT_EQ(data->save.grid[1].tileMap, (Mapping{-1, -1, -1, -1}));
}

TEST_F(GridRules, GrowingMovesTilesAwayFromTheNewColumnOrRow) {
    LoadConfig();
    MiniBus::PublishGameEvent(EventConstants::EXPAND_GRID,
                              {{EventConstants::WHERE_TO, std::string("left")}});
    EXPECT_EQ(data->session->grid, nullptr); // no grid to grow

    struct Case {
        const char* whereTo;
        Vector2Int size;
        // Cell expected to hold the tile from (0, 0) after growing. For "left" it moves to (1, 0),
        // which is 0 * 3 + 1 = 1; for "up" it moves to (0, 1), which is 1 * 2 + 0 = 2.
        std::size_t slot;
    };
    for (const Case& c : {Case{"left", {3, 2}, 1}, Case{"right", {3, 2}, 0}, Case{"up", {2, 3}, 2},
                          Case{"bottom", {2, 3}, 0}, Case{"sideways", {2, 2}, 0}}) {
        SCOPED_TRACE(c.whereTo);
        // A fresh grid per case keeps the growth of one direction out of the next. "sideways" is
        // no known direction and must leave the size alone.
        CreateGrid(2, 2);
        Select("Ground", "a");
        Click({0, 0});
        MiniBus::PublishGameEvent(EventConstants::EXPAND_GRID,
                                  {{EventConstants::WHERE_TO, std::string(c.whereTo)}});
        EXPECT_EQ(data->session->grid->data.Size(), c.size);
        std::vector<std::string> ids(static_cast<std::size_t>(c.size.x * c.size.y), "");
        ids[c.slot] = "a";
        EXPECT_EQ(Ids("Ground"), ids);
        // The occupancy flag has to move along with the tile, or the old cell would stay blocked
        // and the new one look free.
        EXPECT_EQ(Layer("Ground").mapping[c.slot], 1);
    }
}

TEST_F(GridRules, TheCamerasFitANewGrid) {
    LoadConfig();
    CreateGrid(20, 5);
    // This is the value CameraFit expects for 20 by 5, here reached by creating the grid alone.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.3125f);
}

TEST_F(GridRules, GridSizesOutsideZeroTo256AreRefused) {
    LoadConfig();
    CreateGrid(3, 3);
    // One side is out of range in each size. The 3 by 3 grid must survive, so the check has to
    // come before the old grid is given up.
    for (const Vector2Int size :
         {Vector2Int{-1, 4}, Vector2Int{4, -2}, Vector2Int{257, 1}, Vector2Int{1, 100000}}) {
        CreateGrid(size.x, size.y);
        EXPECT_EQ(data->session->grid->data.Size(), (Vector2Int{3, 3}));
    }
    // 256 itself is allowed. Growing to the right would make 257, so the limit holds for expansion
    // too.
    CreateGrid(256, 1);
    EXPECT_EQ(data->session->grid->data.Size(), (Vector2Int{256, 1}));
    MiniBus::PublishGameEvent(EventConstants::EXPAND_GRID,
                              {{EventConstants::WHERE_TO, std::string("right")}});
    EXPECT_EQ(data->session->grid->data.Size(), (Vector2Int{256, 1}));
    // Zero is a valid side and gives a grid without cells.
    CreateGrid(0, 0);
    EXPECT_EQ(Layer("Ground").mapping.size(), 0u);
}

TEST_F(GridRules, ALoadedRecordPlacesOnlyTheTilesThatFit) {
    LoadConfig();
    data->save.gridSize = {3, 2};
    // "big" at (0, 0) fits; "big" at (2, 0) would leave the grid; "a" on cell 3 lies under the
    // first big tile; "ghost" is not configured.
    data->save.grid = {LayerSaveData{"Ground", {"big", "a", "ghost"}, {0, -1, 0, 1, 2, -1}}};
    MiniBus::PublishGameEvent(EventConstants::LOAD_GAME);
    // Misfits are skipped one by one while the rest of the record is kept. Cell order matters: big
    // at cell 0 claims 0, 1, 3 and 4 before the a on cell 3 is tried.
    EXPECT_EQ(Ids("Ground"), (std::vector<std::string>{"big", "", "", "", "", ""}));
    EXPECT_EQ(Layer("Ground").mapping, (Mapping{1, 1, 0, 1, 1, 0}));
}

TEST_F(GridRules, ARecordThatDoesNotFitItsGridIsRefusedWhole) {
    LoadConfig();
    CreateGrid(2, 1);
    Select("Ground", "a");
    Click({0, 0});
    const std::vector<SaveData> bad{
        SaveData{
            "", "", {2, 2}, {LayerSaveData{"Ground", {"a"}, {0, 0, 0}}}},   // 3 entries for 4 cells
        SaveData{"", "", {2, 1}, {LayerSaveData{"Ground", {"a"}, {0, 1}}}}, // index past the list
        SaveData{"", "", {2, 1}, {LayerSaveData{"Ground", {"a"}, {-2, 0}}}}, // below -1
        SaveData{"", "", {-1, 2}, {}},                                       // negative side
        SaveData{"", "", {300, 300}, {}},                                    // too large
    };
    for (const SaveData& record : bad) {
        data->save = record;
        // Check returns its complaint as text, empty when the record is sound. The painted 2 by 1
        // grid staying in place shows that loading refuses before it changes the session.
        EXPECT_FALSE(ME_SaveUtils::Check(record).empty());
        MiniBus::PublishGameEvent(EventConstants::LOAD_GAME);
        EXPECT_EQ(data->session->grid->data.Size(), (Vector2Int{2, 1}));
        EXPECT_EQ(Ids("Ground"), (std::vector<std::string>{"a", ""}));
    }
}

TEST_F(GridRules, ALayerWithMoreIdsThanARecordCanIndexIsNotSaved) {
    LoadConfig();
    // 256 * 128 = 32768 cells, one more than the 32767 ids a layer record accepts.
    CreateGrid(256, 128);
    // 32768 distinct ids, one per cell: views standing for placed tiles are enough for the record.
    std::vector<std::unique_ptr<ME_TileViewController>> tiles;
    LayerData& ground = Layer("Ground");
    for (std::size_t i = 0; i < ground.tiles.size(); ++i) {
        tiles.push_back(std::make_unique<ME_TileViewController>());
        tiles.back()->data = TileData{"t" + std::to_string(i), {}};
        // The layer holds bare pointers; the vector above owns the views and has to outlive their
        // use.
        ground.tiles[i] = tiles.back().get();
    }
    data->save = {};
    EXPECT_TRUE(ME_SaveUtils::GenerateSaveData(*data));
    // A refused save must not leave a half-filled record behind.
    EXPECT_TRUE(data->save.grid.empty());

    tiles.pop_back(); // 32767 ids fit
    // pop_back destroyed the view this cell pointed to, so the cell is emptied before the next
    // save walks the layer.
    ground.tiles.back() = nullptr;
    ASSERT_FALSE(ME_SaveUtils::GenerateSaveData(*data));
    EXPECT_EQ(data->save.grid[0].tileList.size(), 32767u);
    // Indices start at 0, so the last of 32767 ids has index 32766.
    EXPECT_EQ(data->save.grid[0].tileMap[32766], 32766);
    EXPECT_EQ(data->save.grid[0].tileMap.back(), -1);
    // The views die when the test body ends, before the fixture is torn down, so the layer must
    // not keep pointers to them.
    ground.tiles.assign(ground.tiles.size(), nullptr);
}

} // namespace
} // namespace MapEditorTest
