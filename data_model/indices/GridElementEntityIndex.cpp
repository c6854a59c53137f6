#include "data_model/indices/GridElementEntityIndex.h"

#include "data_model/generated/Contexts.h"

namespace {

void CoveredCells(GameEntity& entity, Engine::Ecs::IComponent* component, std::vector<GridCellKey>& keys)
{
    // The position or definition handed over (the previous one on a replace), else the current one.
    const auto* handedPosition = dynamic_cast<const GridElementPositionComponent*>(component);
    const auto* handedDefinition = dynamic_cast<const GridElementDefinitionComponent*>(component);
    const Engine::Vector3Int position = handedPosition != nullptr ? handedPosition->position : entity.gridElementPosition().position;
    const int gridId = handedDefinition != nullptr ? handedDefinition->gridId : entity.gridElementDefinition().gridId;
    const Engine::Vector2Int size = entity.hasGridElementSize() ? entity.gridElementSize().size : Engine::Vector2Int{1, 1};
    for (int y = position.y; y < position.y + size.y; ++y) {
        for (int x = position.x; x < position.x + size.x; ++x)
            keys.push_back({gridId, x, y, position.z});
    }
}

} // namespace

GridElementEntityIndex::GridElementEntityIndex(GameContext& context)
    : PrimaryEntityIndex(Contexts::GridElementEntityIndex,
                         context.GetGroup(GameMatcher::AllOf({GameMatcher::GridElementPosition(), GameMatcher::GridElementDefinition()})
                                              .NoneOf({GameMatcher::Destroyed()})),
                         Engine::Ecs::KeysFunction<GameEntity, GridCellKey>(&CoveredCells))
{
}
