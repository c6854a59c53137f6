#pragma once
// Units and currency drops of the town board, and the random points they use. Positions are drawn
// from the engine's seedable random source (both ends of each range included, x before y).
//
//   unit spawn area   x in [-w/2, w/2], y in [-h/2, h/2] - 3.5, (w, h) the level row's boardSize
//   attack target     x in [-1, 0.5],  y in [-1, 1] + 1.7 (beside the castle)
//   drop position     x in [-2.5, 2.5], y in [-2, 2] + 1.3

#include <string>

#include "data_model/generated/Contexts.h"
#include "engine/math/Vector2.h"

class UnitExtensions {
public:
    class Constants {
    public:
        static constexpr const char* UNIT_PREFAB = "Prefabs/UnitBase";
        static constexpr const char* CURRENCY_PREFAB = "Prefabs/CurrencyBase";
        static constexpr float SPAWN_AREA_OFFSET_Y = -3.5f;
        static constexpr float ATTACK_MIN_X = -1.0f;
        static constexpr float ATTACK_MAX_X = 0.5f;
        static constexpr float ATTACK_HALF_HEIGHT = 1.0f;
        static constexpr float ATTACK_OFFSET_Y = 1.7f;
    };

    UnitExtensions() = delete;

    // A new idle unit of the kind at (position, 0) with a fresh GUID and the unit template.
    static DataModel::GameEntity& CreateUnit(DataModel::GameContext& gameContext,
                                             const std::string& id, Engine::Vector2 position);
    // A new drop of `amount` of the currency at (position, 0) with the drop template.
    static DataModel::GameEntity& CreateCollectibleCurrency(DataModel::GameContext& gameContext,
                                                            const std::string& id, int amount,
                                                            Engine::Vector2 position);

    // A point of the spawn area of the player's current level.
    static Engine::Vector2 GetRandomUnitPosition(DataModel::MetaContext& metaContext);
    static Engine::Vector2 GetRandomAttackPosition();
    // Where a drop lands: a point of the board of the player's current level, the same area units
    // stand on, so that every drop lies on the board where the finger can swipe it (around the
    // castle it would land on the castle and behind the orders above it).
    static Engine::Vector2 GetRandomItemPosition(DataModel::MetaContext& metaContext);
};
