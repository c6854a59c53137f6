// Grid elements: placing them, the grid-cell index and its keys, footprints and the search for the
// closest free place.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_model/generated/ContextsExtensions.h"
#include "data_model/indices/GridElementEntityIndex.h"
#include "engine/ecs/EcsException.h"
#include "gameplay/grid/GridElementExtensions.h"
#include "gameplay/grid/GridLayer.h"

using namespace DataModel;

namespace Engine {
// Readable cells in failure messages.
inline void PrintTo(Vector2Int v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
} // namespace Engine

namespace {

using Engine::Vector2Int;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// googletest builds a new fixture for each test, so each one starts with empty contexts and an
// empty grid index, and grid ids and cells can be reused between tests.
class GridElementTest : public ::testing::Test {
protected:
    // Reads through the grid-cell index, so it tells what is filed under a cell, not what an
    // element's own components say. Null means that nothing is filed there.
    GameEntity* At(int gridId, int layer, Vector2Int cell) {
        return ContextsExtensions::GetEntityAtGridCell(game(), gridId, layer, cell);
    }

    GameEntity* Place(int gridId, int layer, Vector2Int position, Vector2Int size = {1, 1}) {
        GameEntity* element = game().CreateEntity();
        GridElementExtensions::AddGridElement(*element, gridId, layer, position, size);
        return element;
    }

    GameContext& game() { return contexts.game(); }

    Contexts contexts;
};

} // namespace

TEST_F(GridElementTest, AnElementIsFiledUnderEveryCellOfItsFootprint) {
    GameEntity* house = Place(0, GridLayer::OBJECT, {2, 3}, {2, 3});
    // From (2, 3) with size 2 by 3 the house covers x 2 to 3 and y 3 to 5, six cells, and the
    // index has to give the same entity for each.
    for (Vector2Int cell : GridElementExtensions::GetGridPositions({2, 3}, {2, 3})) {
        EXPECT_EQ(At(0, GridLayer::OBJECT, cell), house) << cell.x << "," << cell.y;
    }
    // These cells touch the footprint from outside: x 1 and 4 on the left and right, y 2 below, y
    // 6 above. They catch a range that runs one cell too far or swaps width and height.
    for (Vector2Int cell :
         std::vector<Vector2Int>{{1, 3}, {4, 3}, {2, 2}, {2, 6}, {3, 6}, {4, 5}}) {
        EXPECT_EQ(At(0, GridLayer::OBJECT, cell), nullptr) << cell.x << "," << cell.y;
    }
    // Grid and layer are part of the key, so the same cell stays free on another layer or in
    // another grid.
    EXPECT_EQ(At(0, GridLayer::TILE, {2, 3}), nullptr);
    EXPECT_EQ(At(1, GridLayer::OBJECT, {2, 3}), nullptr);

    // A second element on a taken cell of the same grid and layer is refused.
    GameEntity* tree = game().CreateEntity();
    // The definition only gives the grid id. The cell is claimed when the position is added below,
    // which is why the refusal is expected from that call.
    tree->AddGridElementDefinition(0);
    try {
        // (3, 5) is the far corner of the house, not its position, so the clash shows that covered
        // cells are guarded as well.
        GridElementExtensions::AddGridElementPosition(*tree, GridLayer::OBJECT, {3, 5});
        ADD_FAILURE() << "two elements on one cell";
    } catch (const Engine::Ecs::EcsException& error) {
        EXPECT_EQ(error.Kind(), Engine::Ecs::EcsErrorKind::IndexKeyTaken);
        EXPECT_THAT(error.what(), HasSubstr("'GridElementEntityIndex'"));
        EXPECT_THAT(error.what(), HasSubstr("(grid 0, cell (3, 5), layer 1)"));
    }
    // The refused element must not have displaced the one filed before it.
    EXPECT_EQ(At(0, GridLayer::OBJECT, {3, 5}), house);

    // Moving keeps the layer unless one is given.
    GridElementExtensions::ReplaceGridElementPosition(*house, {6, 0});
    // The house now covers x 6 to 7 and y 0 to 2, so (7, 2) below is its far corner. Finding it
    // there and not at (2, 3) shows that the old cells were released and the whole footprint was
    // filed anew.
    EXPECT_EQ(GridElementExtensions::GetGridLayer(house->gridElementPosition()), GridLayer::OBJECT);
    EXPECT_EQ(GridElementExtensions::GetGridPosition(house->gridElementPosition()),
              (Vector2Int{6, 0}));
    EXPECT_EQ(At(0, GridLayer::OBJECT, {2, 3}), nullptr);
    EXPECT_EQ(At(0, GridLayer::OBJECT, {7, 2}), house);
    // The cells stay the same and only the layer changes, so the old keys must go although the
    // position is equal.
    GridElementExtensions::ReplaceGridElementPosition(*house, GridLayer::TILE, {6, 0});
    EXPECT_EQ(At(0, GridLayer::OBJECT, {7, 2}), nullptr);
    EXPECT_EQ(At(0, GridLayer::TILE, {7, 2}), house);

    // Flagged destroyed, it leaves the index before the entity itself goes.
    house->isDestroyed(true);
    EXPECT_EQ(At(0, GridLayer::TILE, {7, 2}), nullptr);
}

TEST_F(GridElementTest, CellKeys) {
    EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(0, {0, 0, 0}), 21240983);
    // The weights are powers of 31: 29791 for the grid, 961 for x, 31 for y and 1 for the layer.
    // Here that adds 59582 + 2883 + 124 + 1 = 62590 to the value of the all-zero key.
    EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(2, {3, 4, 1}),
              21240983 + 2 * 29791 + 3 * 961 + 4 * 31 + 1);
    EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(-1, {-1, 0, 0}),
              21240983 - 29791 - 961);
    // The arithmetic wraps in 32 bits.
    EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(100000, {0, 0, 0}),
              static_cast<int>(21240983u + 100000u * 29791u));

    // An element's keys, row by row; the handed component stands in for the entity's own.
    GameEntity* element = Place(5, GridLayer::OBJECT, {1, 2}, {2, 2});
    // With null for the component, the position is read from the entity itself. A key lists grid,
    // x, y and layer, and x runs fastest: (1, 2), (2, 2), (1, 3), (2, 3).
    const std::vector<GridCellKey> keys =
        GridElementEntityIndex::GetGridPositions(*element, nullptr);
    EXPECT_EQ(keys,
              (std::vector<GridCellKey>{{5, 1, 2, 1}, {5, 2, 2, 1}, {5, 1, 3, 1}, {5, 2, 3, 1}}));
    // The component supplies the cell and, in its third coordinate, the layer. The grid id 5 still
    // comes from the entity.
    GridElementPositionComponent previous;
    previous.position = {7, 7, 0};
    EXPECT_EQ(GridElementEntityIndex::GetGridPositions(*element, &previous).front(),
              (GridCellKey{5, 7, 7, 0}));

    // Beyond 30, cells share a number; the index still tells them apart.
    EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(0, {0, 31, 0}),
              GridElementEntityIndex::GetGridElementHashCode(0, {1, 0, 0}));
    // Both cells hash to 21240983 + 961 = 21241944, since 31 * 31 equals 1 * 961. Neither
    // placement may be refused as a taken key, because equality is decided on the full key and not
    // on its hash.
    GameEntity* high = Place(0, GridLayer::TILE, {0, 31});
    GameEntity* low = Place(0, GridLayer::TILE, {1, 0});
    EXPECT_EQ(At(0, GridLayer::TILE, {0, 31}), high);
    EXPECT_EQ(At(0, GridLayer::TILE, {1, 0}), low);
}

TEST_F(GridElementTest, FootprintsAndNeighbourhoods) {
    // An entity to which no size was given counts as a single cell.
    EXPECT_EQ(GridElementExtensions::GetGridElementSize(*game().CreateEntity()),
              (Vector2Int{1, 1}));
    EXPECT_THAT(
        GridElementExtensions::GetGridPositions({2, 3}, {2, 2}),
        ElementsAre(Vector2Int{2, 3}, Vector2Int{3, 3}, Vector2Int{2, 4}, Vector2Int{3, 4}));

    struct Clamp {
        Vector2Int position, size, gridSize, expected;
    };
    // The highest position allowed is the grid size less the footprint: 10 - 3 = 7 for the first
    // case, 10 - 2 = 8 for the third. Below that, coordinates are raised to 0. A footprint wider
    // than the grid gives 10 - 12 = -2, and this upper limit wins over 0, so callers can get a
    // negative position back.
    for (const Clamp& c :
         {Clamp{{9, -2}, {3, 1}, {10, 10}, {7, 0}}, Clamp{{4, 4}, {2, 2}, {10, 10}, {4, 4}},
          Clamp{{-3, 9}, {1, 2}, {10, 10}, {0, 8}}, Clamp{{0, 0}, {12, 1}, {10, 10}, {-2, 0}}}) {
        EXPECT_EQ(GridElementExtensions::ClampGridPosition(c.position, c.size, c.gridSize),
                  c.expected)
            << c.position.x << "," << c.position.y;
    }

    // In the corner only three of the eight surrounding cells are inside the grid. The order is
    // part of the contract: x is the outer loop and y the inner one, and the search for a free
    // cell settles ties by it.
    EXPECT_THAT(GridElementExtensions::GetAdjacentPositions({10, 10}, {0, 0}, true),
                ElementsAre(Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{1, 1}));
    // With the flag false the diagonal (1, 1) drops out and the rest keep their order.
    EXPECT_THAT(GridElementExtensions::GetAdjacentPositions({10, 10}, {0, 0}, false),
                ElementsAre(Vector2Int{0, 1}, Vector2Int{1, 0}));
    EXPECT_THAT(GridElementExtensions::GetAdjacentPositions({10, 10}, {5, 5}, true),
                ElementsAre(Vector2Int{4, 4}, Vector2Int{4, 5}, Vector2Int{4, 6}, Vector2Int{5, 4},
                            Vector2Int{5, 6}, Vector2Int{6, 4}, Vector2Int{6, 5},
                            Vector2Int{6, 6}));

    // Ties the offset table to the predicate: an offset added to one without the other accepting
    // it fails here.
    for (Vector2Int offset : GridElementExtensions::Neighbours) {
        EXPECT_TRUE(GridElementExtensions::IsNeighbour({2, 2}, Vector2Int{2, 2} + offset));
    }
    // A cell is not its own neighbour, and two steps along one axis are too far.
    EXPECT_FALSE(GridElementExtensions::IsNeighbour({2, 2}, {2, 2}));
    EXPECT_FALSE(GridElementExtensions::IsNeighbour({2, 2}, {4, 2}));

    // The size itself is excluded: a 3 by 2 grid has x 0 to 2 and y 0 to 1.
    EXPECT_TRUE(GridElementExtensions::IsInBounds({3, 2}, {2, 1}));
    EXPECT_FALSE(GridElementExtensions::IsInBounds({3, 2}, {3, 1}));
    EXPECT_FALSE(GridElementExtensions::IsInBounds({3, 2}, {0, -1}));
}

// The board of the search, grid 1 of 4 by 3 cells (y up):
//   y=2   .  .  .  .
//   y=1   .  T  H  H     T a tree, H one house of 2 by 1
//   y=0   .  .  .  x     x no ground tile
TEST_F(GridElementTest, TheClosestEmptyCellIsFoundBreadthFirst) {
    // The search needs an entity for the grid as well as tiles. Only id 1 gets one here, which the
    // last check relies on.
    game().CreateEntity()->AddGrid(1, Vector2Int{4, 3}, nullptr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (Vector2Int{x, y} != Vector2Int{3, 0}) {
                Place(1, GridLayer::TILE, {x, y});
            }
        }
    }
    Place(1, GridLayer::OBJECT, {1, 1});
    Place(1, GridLayer::OBJECT, {2, 1}, {2, 1});

    // The two lists are laid over the board for one query: a cell in `occupied` counts as taken
    // and one in `empty` as free of its object. An `expected` without a value means that no place
    // exists.
    struct Case {
        const char* name;
        Vector2Int position, size;
        std::vector<Vector2Int> occupied, empty;
        std::optional<Vector2Int> expected;
    };
    // From (2, 1) the neighbours are tried as (1, 0), (1, 1), (1, 2) and so on; with (1, 0) listed
    // as occupied and the tree on (1, 1), the answer is (1, 2). A 2 by 2 footprint starts clamped
    // at (2, 1), and each of its six possible positions meets the tree or the house. Once the tree
    // counts as freed, (0, 0) fits and is reached in the second ring, through (1, 0).
    const Case cases[] = {
        {"a free cell is its own answer", {0, 0}, {1, 1}, {}, {}, Vector2Int{0, 0}},
        {"the first neighbour in column order", {1, 1}, {1, 1}, {}, {}, Vector2Int{0, 0}},
        {"from the house", {2, 1}, {1, 1}, {}, {}, Vector2Int{1, 0}},
        {"a cell listed as occupied is passed over",
         {2, 1},
         {1, 1},
         {{1, 0}},
         {},
         Vector2Int{1, 2}},
        {"a cell listed as empty counts as freed", {1, 1}, {1, 1}, {}, {{1, 1}}, Vector2Int{1, 1}},
        {"no ground is no place", {3, 0}, {1, 1}, {}, {}, Vector2Int{2, 0}},
        {"a footprint clamped into the grid", {3, 2}, {2, 1}, {}, {}, Vector2Int{2, 2}},
        {"a footprint that fits nowhere", {3, 1}, {2, 2}, {}, {}, std::nullopt},
        {"the freed tree makes room, nearest first",
         {3, 1},
         {2, 2},
         {},
         {{1, 1}},
         Vector2Int{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridElementExtensions::GetClosestEmptyGridCell(game(), 1, c.position, c.size,
                                                                 c.occupied, c.empty),
                  c.expected);
    }

    EXPECT_TRUE(GridElementExtensions::IsAllGridCellsEmpty(
        game(), std::vector<Vector2Int>{{0, 0}, {0, 1}}, {}, {}, 1));
    // One taken cell is enough to fail the whole list; here it is the tree on (1, 1).
    EXPECT_FALSE(GridElementExtensions::IsAllGridCellsEmpty(
        game(), std::vector<Vector2Int>{{0, 0}, {1, 1}}, {}, {}, 1));
    // Grid 2 has no tiles, and a cell without ground does not count as empty.
    EXPECT_FALSE(GridElementExtensions::IsAllGridCellsEmpty(game(), std::vector<Vector2Int>{{0, 0}},
                                                            {}, {}, 2)); // another grid

    // An unknown grid is a caller's error and throws, unlike a full board, which gives an empty
    // optional.
    EXPECT_THROW(GridElementExtensions::GetClosestEmptyGridCell(game(), 9, {0, 0}, {1, 1}),
                 std::invalid_argument);
}
