#pragma once
// The grid elements by the cells they cover: each Game entity with GridElementPosition and
// GridElementDefinition that is not Destroyed is filed under (grid, x, y, layer) for every cell of
// its size (1 by 1 without GridElementSize). One element per cell and layer of a grid: a second
// one on a taken cell is refused with the framework's index error. Registered as
// "GridElementEntityIndex".

#include <cstddef>
#include <functional>

#include "data_model/generated/Game/GameContext.h"
#include "engine/ecs/PrimaryEntityIndex.h"
#include "engine/math/Vector2Int.h"

struct GridCellKey {
    int gridId = 0;
    int x = 0;
    int y = 0;
    int layer = 0;

    bool operator==(const GridCellKey&) const = default;
};

struct GridCellKeyHash {
    std::size_t operator()(const GridCellKey& key) const noexcept
    {
        std::size_t h = std::hash<int>{}(key.gridId);
        for (int part : {key.x, key.y, key.layer})
            h ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

class GridElementEntityIndex final : public Engine::Ecs::PrimaryEntityIndex<GameEntity, GridCellKey, GridCellKeyHash> {
public:
    explicit GridElementEntityIndex(GameContext& context);

    // The element covering the cell on that layer of the grid, or null.
    GameEntity* GetEntityAtGridCell(int gridId, int layer, Engine::Vector2Int position) const
    {
        return GetEntity({gridId, position.x, position.y, layer});
    }
};
