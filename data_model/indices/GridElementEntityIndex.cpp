#include "data_model/indices/GridElementEntityIndex.h"

#include "data_model/generated/Contexts.h"

namespace DataModel {

void GridElementEntityIndex::GetGridPositions(const GameEntity& entity,
                                              const Engine::Ecs::IComponent* component,
                                              std::vector<GridCellKey>& keys) {
    const auto* handedPosition = dynamic_cast<const GridElementPositionComponent*>(component);
    const auto* handedDefinition = dynamic_cast<const GridElementDefinitionComponent*>(component);
    const Engine::Vector3Int position = handedPosition != nullptr
                                            ? handedPosition->position
                                            : entity.gridElementPosition().position;
    const int gridId = handedDefinition != nullptr ? handedDefinition->gridId
                                                   : entity.gridElementDefinition().gridId;
    const Engine::Vector2Int size = GetGridElementSize(entity);
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < size.x; ++j) {
            keys.push_back({gridId, position.x + j, position.y + i, position.z});
        }
    }
}

std::vector<GridCellKey>
GridElementEntityIndex::GetGridPositions(const GameEntity& entity,
                                         const Engine::Ecs::IComponent* component) {
    std::vector<GridCellKey> keys;
    GetGridPositions(entity, component, keys);
    return keys;
}

GridElementEntityIndex::GridElementEntityIndex(GameContext& context)
    : PrimaryEntityIndex(
          Contexts::GridElementEntityIndex,
          context.GetGroup(GameMatcher::AllOf({GameMatcher::GridElementPosition(),
                                               GameMatcher::GridElementDefinition()})
                               .NoneOf({GameMatcher::Destroyed()})),
          Engine::Ecs::KeysFunction<GameEntity, GridCellKey>([](GameEntity& entity,
                                                                Engine::Ecs::IComponent* component,
                                                                std::vector<GridCellKey>& keys) {
              // Destroying an entity strips its components in index order, so a
              // Destroyed element loses that flag first and rejoins the group for
              // a moment. Its cells may belong to another element by then (they
              // were free from the moment it was flagged): filing it again would
              // fail the cleanup, so an element rejoining that way is not filed.
              // One whose flag is cleared while it lives is filed again.
              if (entity.IsBeingDestroyed() &&
                  dynamic_cast<const DestroyedComponent*>(component) != nullptr) {
                  return;
              }
              GetGridPositions(entity, component, keys);
          })) {
}

} // namespace DataModel
