#pragma once
// The grid elements by the cells they cover: each Game entity with GridElementPosition and
// GridElementDefinition that is not Destroyed is filed under (grid, x, y, layer) for every cell of
// its size (1 by 1 without GridElementSize). One element per cell and layer of a grid: a second
// one on a taken cell is refused with the framework's index error. Registered as
// "GridElementEntityIndex".

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "data_model/generated/Game/GameContext.h"
#include "engine/ecs/PrimaryEntityIndex.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

// One cell of one layer of a grid.

namespace DataModel {

struct GridCellKey {
    int gridId = 0;
    int x = 0;
    int y = 0;
    int layer = 0;

    bool operator==(const GridCellKey&) const = default;

    // The cell's number: (((23 * 31 + gridId) * 31 + x) * 31 + y) * 31 + layer, wrapping in 32 bits.
    // Distinct while x, y and layer stay within 0 to 30; beyond that cells can share a number
    // ((x, 31) and (x + 1, 0)), which is why the index compares whole keys and uses the number
    // only to spread them.
    constexpr int HashCode() const noexcept {
        std::uint32_t h = 23u * 31u + static_cast<std::uint32_t>(gridId);
        h = h * 31u + static_cast<std::uint32_t>(x);
        h = h * 31u + static_cast<std::uint32_t>(y);
        h = h * 31u + static_cast<std::uint32_t>(layer);
        return static_cast<int>(h);
    }

    friend std::ostream& operator<<(std::ostream& out, const GridCellKey& key) {
        return out << "(grid " << key.gridId << ", cell (" << key.x << ", " << key.y << "), layer "
                   << key.layer << ")";
    }
};

struct GridCellKeyHash {
    std::size_t operator()(const GridCellKey& key) const noexcept {
        // Spread the 32-bit number over the whole word: nearby cells differ by small steps.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.HashCode())) *
               0x9e3779b97f4a7c15ULL;
    }
};

class GridElementEntityIndex final
    : public Engine::Ecs::PrimaryEntityIndex<GameEntity, GridCellKey, GridCellKeyHash> {
public:
    explicit GridElementEntityIndex(GameContext& context);

    // The element covering the cell on that layer of the grid, or null.
    GameEntity* GetEntityAtGridCell(int gridId, int layer, Engine::Vector2Int position) const {
        return GetEntity({gridId, position.x, position.y, layer});
    }

    // The keys of an element: one per covered cell, row by row (y outer, x inner). The grid and the
    // origin come from `component` when it is a GridElementDefinition or GridElementPosition (the
    // previous one on a replace), else from the entity's current ones.
    static std::vector<GridCellKey> GetGridPositions(const GameEntity& entity,
                                                     const Engine::Ecs::IComponent* component);
    static void GetGridPositions(const GameEntity& entity, const Engine::Ecs::IComponent* component,
                                 std::vector<GridCellKey>& keys);

    // The number of (gridId, position.x, position.y, layer position.z).
    static constexpr int GetGridElementHashCode(int gridId, Engine::Vector3Int position) noexcept {
        return GridCellKey{gridId, position.x, position.y, position.z}.HashCode();
    }

    // The footprint of an element in cells: its GridElementSize, 1 by 1 without one.
    static Engine::Vector2Int GetGridElementSize(const IGridElementSizeEntity& entity) {
        return entity.hasGridElementSize() ? entity.gridElementSize().size
                                           : Engine::Vector2Int{1, 1};
    }
};

} // namespace DataModel
