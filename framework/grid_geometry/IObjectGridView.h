#pragma once
// The mapping between the cells of a board and world positions, for objects that cover one or more
// cells. Cells are integer pairs; world positions and sizes are float pairs.

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace Tolv::Framework::Utils {

class IObjectGridView {
public:
    virtual ~IObjectGridView() = default;
    /// The lowest cell of an object of `objectSize` cells centred at `worldPosition`.
    virtual Engine::Vector2Int GetGridPosition(Engine::Vector2 worldPosition,
                                               Engine::Vector2 objectSize) const = 0;
    /// The world position of the centre of an object of `objectSize` cells whose lowest cell is `cell`.
    virtual Engine::Vector2 GetWorldPosition(Engine::Vector2 cell,
                                             Engine::Vector2 objectSize) const = 0;
    virtual Engine::Vector2 GetBoardSize() const = 0;
    virtual Engine::Vector2 GetTileSize() const = 0;
    virtual Engine::Vector2 GetGridOrigin() const = 0;
    virtual Engine::Vector2Int GetGridSize() const = 0;
};

} // namespace Tolv::Framework::Utils
