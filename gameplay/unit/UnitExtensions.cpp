/*
 * Builds unit and drop entities from their components and picks the random points they are placed
 * at. Both creators follow one pattern: z is 0, the config id names the kind or currency, and a
 * new GUID tells the entity apart from others with the same config id. The point functions differ
 * only in the rectangle they pass to Draw.
 */
#include "gameplay/unit/UnitExtensions.h"

#include "engine/random/Guid.h"
#include "engine/random/Random.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"

using namespace DataModel;

namespace {

Engine::Vector2 Draw(float minX, float maxX, float minY, float maxY) {
    // Swapping these two draws would give other points for the same seed.
    const float x = Engine::Random::Range(minX, maxX);
    const float y = Engine::Random::Range(minY, maxY);
    return {x, y};
}

} // namespace

GameEntity& UnitExtensions::CreateUnit(GameContext& gameContext, const std::string& id,
                                       Engine::Vector2 position) {
    GameEntity* unit = gameContext.CreateEntity();
    unit->isUnit(true);
    unit->AddPosition({position.x, position.y, 0.0f});
    unit->AddConfigId(id);
    unit->AddUniqueId(Engine::Guid::NewGuidText());
    unit->AddPrefab(Constants::UNIT_PREFAB);
    return *unit;
}

GameEntity& UnitExtensions::CreateCollectibleCurrency(GameContext& gameContext,
                                                      const std::string& id, int amount,
                                                      Engine::Vector2 position) {
    GameEntity* drop = gameContext.CreateEntity();
    drop->AddCollectibleCurrency(amount);
    drop->AddPosition({position.x, position.y, 0.0f});
    drop->AddConfigId(id);
    drop->AddUniqueId(Engine::Guid::NewGuidText());
    drop->AddPrefab(Constants::CURRENCY_PREFAB);
    return *drop;
}

Engine::Vector2 UnitExtensions::GetRandomUnitPosition(MetaContext& metaContext) {
    // The area follows the level: a boardSize of 6 by 4 gives x from -3 to 3 and y from -5.5 to
    // -1.5.
    const Engine::Vector2 size = PlayerLevelExtensions::GetCurrentLevelData(metaContext).boardSize;
    return Draw(-size.x * 0.5f, size.x * 0.5f, -size.y * 0.5f + Constants::SPAWN_AREA_OFFSET_Y,
                size.y * 0.5f + Constants::SPAWN_AREA_OFFSET_Y);
}

Engine::Vector2 UnitExtensions::GetRandomAttackPosition() {
    // With the offset, y runs from 0.7 to 2.7.
    return Draw(Constants::ATTACK_MIN_X, Constants::ATTACK_MAX_X,
                -Constants::ATTACK_HALF_HEIGHT + Constants::ATTACK_OFFSET_Y,
                Constants::ATTACK_HALF_HEIGHT + Constants::ATTACK_OFFSET_Y);
}

Engine::Vector2 UnitExtensions::GetRandomItemPosition(MetaContext& metaContext) {
    // Drops share the spawn area, so a change to that area moves them too.
    return GetRandomUnitPosition(metaContext);
}
