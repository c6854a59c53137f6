/*
 * Checks the conversion between cells and world positions for square and hexagonal boards, the
 * hexagon arithmetic, the neighbour and bounds helpers, and the layered object grid with its
 * listeners. The view tests run positions both ways, from cell to world and back. The object grid
 * tests share a fixture with a small two-layer grid and a counter per listener name, and compare
 * those counts after setting and removing objects. Counts add up within a test, so a test clears
 * them where earlier calls would blur the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "framework/grid_geometry/GridUtils.h"
#include "framework/grid_geometry/HexagonalGridHelper.h"
#include "framework/grid_geometry/HexagonalGridView.h"
#include "framework/grid_geometry/ObjectGrid.h"
#include "framework/grid_geometry/TopDownGridView.h"

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using namespace Tolv::Framework::Utils;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(TopDownGridViewTest, CellCentresAndTheirInverse) {
    // Ten tiles of 0.95 and nine gaps of 0.05 give 9.5 + 0.45 = 9.95, so there is no gap after the
    // last tile.
    const TopDownGridView board({0, 0}, {10, 10}, {0.95f, 0.95f}, {0.05f, 0.05f});
    ExpectNear(board.GetBoardSize(), {9.95f, 9.95f});
    struct Case {
        Vector2 origin;
        Vector2 cell;
        Vector2 size;
        Vector2 world;
    };
    // The board is centred on the world origin: cell 0 lies at -9.95 / 2 + 0.95 / 2 = -4.5 and
    // cells are 1 apart. A view origin of (2, 3) moves this to -4.5 + 2 = -2.5 in x and -4.5 - 3 =
    // -7.5 in y. An object wider than one cell is placed at the middle of the cells it covers.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {1, 1}, {-4.5f, -4.5f}}, {{0, 0}, {9, 9}, {1, 1}, {4.5f, 4.5f}},
        {{0, 0}, {0, 0}, {2, 2}, {-4, -4}},       // midway between its four cells
        {{2, 3}, {0, 0}, {1, 1}, {-2.5f, -7.5f}}, // +2 in x, -3 in y
        {{2, 3}, {9, 4}, {1, 1}, {6.5f, -3.5f}},  {{2, 3}, {3, 5}, {2, 1}, {1.0f, -2.5f}},
    };
    for (const Case& c : cases) {
        const TopDownGridView view(c.origin, {10, 10}, {0.95f, 0.95f}, {0.05f, 0.05f});
        SCOPED_TRACE(testing::Message()
                     << "cell " << c.cell.x << "," << c.cell.y << " origin " << c.origin.x);
        ExpectNear(view.GetWorldPosition(c.cell, c.size), c.world);
        // The size has to be passed to the inverse as well, because the world position is the
        // object's centre and not that of its first cell.
        EXPECT_EQ(view.GetGridPosition(c.world, c.size), Vector2Int::FloorToInt(c.cell));
    }
    EXPECT_EQ(board.GetGridPosition({-4.9f, 0.2f}, {1, 1}), (Vector2Int{0, 5}));
    // The board's left edge is at -4.975, so -6.0 lies more than one cell beyond it and gives
    // column -2.
    EXPECT_EQ(board.GetGridPosition({-6.0f, 5.1f}, {1, 1}), (Vector2Int{-2, 10}))
        << "off the board: not clamped";
    EXPECT_EQ(board.GetGridSize(), (Vector2Int{10, 10}));
    ExpectNear(board.GetTileSize(), {0.95f, 0.95f});
}

TEST(HexagonalGridViewTest, FlatTopCentresMapBackToTheirCells) {
    const HexagonalGridView view({0, 0}, {8, 6}, 1.0f, {0.3f, 0.3f});
    // With hexagon size 1, a column step moves 1.5 in x and half a row in y, and a row step moves
    // the square root of 3 in y. Cell (-1, 3) is therefore at x = -1.5 and y = 1.7320508 * (3 -
    // 0.5) = 4.330127.
    const std::pair<Vector2Int, Vector2> cases[] = {
        {{0, 0}, {0, 0}},  {{1, 0}, {1.5f, 0.8660254f}},  {{0, 1}, {0, 1.7320508f}},
        {{2, -1}, {3, 0}}, {{-1, 3}, {-1.5f, 4.330127f}},
    };
    for (const auto& [cell, world] : cases) {
        ExpectNear(view.GetWorldPosition(cell, {1, 1}), world);
        EXPECT_EQ(view.GetGridPosition(world, {1, 1}), cell);
    }
    // Size 2 doubles the steps: x = 1 + 3 = 4 and y = 2 + 1.7320508. The origin's y is added here,
    // whereas the top-down view subtracts it.
    const HexagonalGridView shifted({1, 2}, {8, 6}, 2.0f, {0, 0});
    ExpectNear(shifted.GetWorldPosition({1, 0}, {1, 1}), {4, 3.7320508f});
    EXPECT_EQ(shifted.GetGridPosition({4, 3.7320508f}, {1, 1}), (Vector2Int{1, 0}));

    EXPECT_EQ(view.GetBoardSize(), (Vector2{8, 6})) << "cells, not world units";
    EXPECT_EQ(view.GetTileSize(), (Vector2{1, 1}));

    // The capture must exist before the call whose message it is to hold. A size other than one
    // cell is reported, yet the answer is still the cell for a single-cell object.
    Engine::LogCapture log;
    EXPECT_EQ(view.GetGridPosition({1.5f, 0.8660254f}, {2, 1}), (Vector2Int{1, 0}));
    EXPECT_TRUE(
        log.Contains("Different objects sizes are not implemented in hexagonal grid view!"));
}

TEST(HexagonalGridHelperTest, CubeRoundRoundsHalvesToEvenAndRebuildsTheLargestMiss) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Cube coordinates must add up to 0, which rounding the three parts separately can break. The
    // part that moved furthest in rounding is recomputed from the other two; in these cases a tie
    // involving z rebuilds z.
    const Case cases[] = {
        {{0.5f, -1, 0.5f}, {0, -1, 1}}, // x and z tie: z is rebuilt
        {{2.5f, -2.5f, 0}, {2, -2, 0}}, // x, y tie with z at 0: z rebuilt from 2 and -2
        {{3.5f, -3.5f, 0}, {4, -4, 0}},
        {{0.6f, -0.2f, -0.4f}, {1, 0, -1}}, // y misses by 0.2, x by 0.4, z by 0.4: z rebuilt
        {{1.2f, -2.9f, 1.7f}, {1, -3, 2}},
        {{-2.5f, 1.2f, 1.3f}, {-2, 1, 1}}, // x misses most: rebuilt as -1 - 1
    };
    for (const Case& c : cases) {
        const Vector3 r = HexagonalGridHelper::CubeRound(c.in);
        EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // Axial (0.5, 0.5) is cube (0.5, -1, 0.5), the first case above; it rounds to (0, -1, 1),
    // whose x and z are the axial result.
    EXPECT_EQ(HexagonalGridHelper::HexRound(0.5f, 0.5f), (Vector2{0, 1}));
}

TEST(HexagonalGridHelperTest, NeighboursDistancesAndRotation) {
    EXPECT_TRUE(HexagonalGridHelper::IsAxialNeighbour({2, 2}, {3, 1}));
    // The step (1, 1) is cube (1, -2, 1), which is two cells away although both axial parts change
    // by just 1.
    EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour({2, 2}, {3, 3}));
    EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour({2, 2}, {2, 2}));
    for (Vector2Int n : HexagonalGridHelper::AxialNeighbours) {
        EXPECT_FLOAT_EQ(HexagonalGridHelper::AxialDistance({0, 0}, n), 1);
    }
    // The distance is the largest cube part: (3, -1) is cube (3, -2, -1), so 3, and (2, 2) is cube
    // (2, -4, 2), so 4.
    EXPECT_FLOAT_EQ(HexagonalGridHelper::AxialDistance({0, 0}, {3, -1}), 3);
    EXPECT_FLOAT_EQ(
        HexagonalGridHelper::CubeDistance({0, 0, 0}, HexagonalGridHelper::AxialToCube(2, 2)), 4);
    EXPECT_EQ(HexagonalGridHelper::AxialToCube(2, 3), (Vector3{2, -5, 3}));
    EXPECT_EQ(HexagonalGridHelper::CubeToAxial(2, -5, 3), (Vector2{2, 3}));
    // Turning each neighbour by 60 degrees gives the next one in the list.
    for (std::size_t i = 0; i < 6; ++i) {
        const Vector2 from = HexagonalGridHelper::AxialNeighbours[i];
        const Vector2 to = HexagonalGridHelper::AxialNeighbours[(i + 1) % 6];
        EXPECT_EQ(HexagonalGridHelper::Rotate60Axial(from, {0, 0}), to) << i;
    }
    // The second argument is the centre of the turn. The offset (1, 0) from (3, 2) becomes (1,
    // -1), which lands on (4, 1).
    EXPECT_EQ(HexagonalGridHelper::Rotate60Axial({4, 2}, {3, 2}), (Vector2{4, 1}));
}

TEST(GridUtilsTest, NeighbourOrderClampingAndBounds) {
    using List = std::vector<Vector2Int>;
    // Neighbours come in order of x, then y, and those outside the grid are left out. The flag
    // adds the diagonals.
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {0, 0}, false), (List{{0, 1}, {1, 0}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {0, 0}, true),
              (List{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {1, 1}, false),
              (List{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {1, 1}, true).size(), 8u);

    struct Clamp {
        Vector2Int position, size, grid, out;
    };
    // The highest allowed position is grid minus size, so 8 with width 3 on a board of 10 becomes
    // 7. For width 12 that limit is -2 and it wins over the lower limit of 0.
    const Clamp clamps[] = {
        {{8, -1}, {3, 2}, {10, 10}, {7, 0}},
        {{4, 4}, {2, 2}, {10, 10}, {4, 4}},
        {{-3, 9}, {1, 1}, {10, 10}, {0, 9}},
        {{0, 0}, {12, 1}, {10, 10}, {-2, 0}}, // larger than the board: negative
    };
    for (const Clamp& c : clamps) {
        EXPECT_EQ(GridUtils::ClampGridPosition(c.position, c.size, c.grid), c.out);
    }

    EXPECT_TRUE(GridUtils::IsInBounds({3, 2}, {2, 1}));
    EXPECT_FALSE(GridUtils::IsInBounds({3, 2}, {3, 1}));
    EXPECT_FALSE(GridUtils::IsInBounds({3, 2}, {0, -1}));
}

class ObjectGridTest : public ::testing::Test {
protected:
    // Two layers of four columns and three rows.
    ObjectGrid<std::string> grid{2,
                                 {4, 3},
                                 std::make_shared<TopDownGridView>(Vector2{0, 0}, Vector2Int{4, 3},
                                                                   Vector2{1, 1}, Vector2{0, 0})};
    std::map<std::string, int> heard;
    std::string Listen(int layer, Vector2Int cell, const std::string& name) {
        return grid.AddListener(layer, cell, [this, name](int, Vector2Int) { ++heard[name]; });
    }
};

TEST_F(ObjectGridTest, SetOnTakenCellsChangesNothingAndFreeCellsNotifyEach) {
    Listen(0, {1, 0}, "a");
    Listen(0, {2, 0}, "b");
    std::vector<Vector2Int> anyCells;
    const std::string anyId = grid.AddAnyListener([&](int layer, Vector2Int cell) {
        EXPECT_EQ(layer, 0);
        anyCells.push_back(cell);
    });
    EXPECT_TRUE(grid.TrySet(0, {2, 0}, {1, 1}, "rock"));
    // Placing the rock has already called listener "b" and the any-listener, so both records are
    // emptied before the set that must stay silent.
    heard.clear();
    anyCells.clear();
    // Cell (1, 0) is free but (2, 0) holds the rock. The whole area is checked before anything is
    // written, so the free cell stays empty too.
    EXPECT_FALSE(grid.TrySet(0, {1, 0}, {2, 1}, "tree"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(anyCells.empty());
    EXPECT_EQ(grid.Get(0, {1, 0}), std::nullopt);

    EXPECT_TRUE(grid.TrySet(0, {0, 1}, {2, 2}, "house"));
    // Covered cells are announced row by row, with x running fastest.
    EXPECT_EQ(anyCells, (std::vector<Vector2Int>{{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_TRUE(grid.TrySet(0, {0, 0}, {2, 1}, "tree"));
    EXPECT_EQ(heard["a"], 1);
    // Four cells of the house and two of the tree.
    EXPECT_EQ(anyCells.size(), 6u);
    EXPECT_EQ(grid.Get(1, {0, 0}), std::nullopt) << "layers are separate";

    grid.RemoveAnyListener(anyId);
    // Unknown listener ids are ignored, so removal needs no check beforehand.
    grid.RemoveAnyListener("not-there");
    grid.RemoveListener(1, {3, 2}, "nothing here");
    EXPECT_FALSE(grid.TrySet(0, {3, 2}, {2, 1}, "wide")) << "reaches outside";
    EXPECT_FALSE(grid.TrySet(2, {0, 0}, {1, 1}, "x")) << "no such layer";
    EXPECT_TRUE(grid.TrySet(0, {3, 2}, {0, 1}, "nothing")) << "covers no cell";
    EXPECT_EQ(anyCells.size(), 6u);
}

TEST_F(ObjectGridTest, RemoveEmptiesAllCoveredCellsAndGivesTheLast) {
    grid.TrySet(1, {0, 0}, {1, 1}, "left");
    grid.TrySet(1, {1, 0}, {1, 1}, "right");
    Listen(1, {0, 0}, "left");
    Listen(1, {1, 0}, "right");
    Listen(1, {2, 0}, "empty");
    // Remove returns what the last covered cell held. Here that is the empty (2, 0), so both
    // removed objects go unreported.
    EXPECT_EQ(grid.Remove(1, {0, 0}, {3, 1}), std::nullopt) << "the last cell was empty";
    grid.TrySet(1, {0, 0}, {1, 1}, "left");
    grid.TrySet(1, {1, 0}, {1, 1}, "right");
    EXPECT_EQ(grid.Remove(1, {0, 0}, {2, 1}), "right");
    EXPECT_TRUE(grid.IsEmpty(1, {0, 0}, {2, 1}));
    EXPECT_EQ(heard["empty"], 1) << "empty cells are announced as well";
    // Called by the first Remove, the second TrySet and the second Remove; the first TrySet came
    // before the listener was added.
    EXPECT_EQ(heard["left"], 3);
    EXPECT_EQ(grid.Remove(1, {3, 0}, {2, 1}), std::nullopt);
    EXPECT_EQ(grid.Remove(1, {0, 0}, {0, 0}), std::nullopt);
    // An area reaching outside the board, or on an unknown layer, is not empty, so a false answer
    // does not prove that something is there. An area of no cells is empty.
    EXPECT_FALSE(grid.IsEmpty(1, {3, 0}, {2, 1}));
    EXPECT_FALSE(grid.IsEmpty(5, {0, 0}, {1, 1}));
    EXPECT_TRUE(grid.IsEmpty(1, {0, 0}, {0, 3}));
}

TEST(ObjectGridPointerTest, SettingANullObjectLeavesTheCellsEmpty) {
    // The grid works without a view for setting, reading and listening.
    ObjectGrid<const int*> pointers(1, {2, 2}, nullptr);
    int heard = 0;
    pointers.AddAnyListener([&](int, Vector2Int) { ++heard; });
    EXPECT_TRUE(pointers.TrySet(0, {0, 0}, {2, 1}, nullptr));
    EXPECT_EQ(heard, 2) << "the cells are announced as for any set";
    EXPECT_TRUE(pointers.IsEmpty(0, {0, 0}, {2, 1}));
    EXPECT_EQ(pointers.Get(0, {1, 0}), std::nullopt);
    const int stone = 1;
    EXPECT_TRUE(pointers.TrySet(0, {0, 0}, {1, 1}, &stone));
    EXPECT_EQ(pointers.Get(0, {0, 0}), &stone);
}

TEST_F(ObjectGridTest, ListenerIdsAreGuidsAndListenersMayChangeDuringCalls) {
    const std::string id = Listen(0, {0, 0}, "first");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    std::string second;
    // The id is known only after AddListener returns, so the callback captures the variable by
    // reference and reads it when called.
    second = grid.AddListener(0, {0, 0}, [&](int, Vector2Int) {
        grid.RemoveListener(0, {0, 0}, second);
        grid.RemoveListener(0, {0, 0}, id);
        ++heard["second"];
    });
    grid.TrySet(0, {0, 0}, {1, 1}, "a");
    grid.Remove(0, {0, 0}, {1, 1});
    EXPECT_EQ(heard["second"], 1);
    // Whether "first" still runs in the dispatch that removes it is left open; it must not run
    // again on the later Remove.
    EXPECT_LE(heard["first"], 1);
    EXPECT_THROW(grid.AddListener(0, {4, 0}, nullptr), std::out_of_range);
    EXPECT_EQ(grid.GetGridPositions({1, 2}, {2, 2}),
              (std::vector<Vector2Int>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(grid.Size(), (Vector2Int{4, 3}));
    ASSERT_NE(grid.View(), nullptr);
}

} // namespace
