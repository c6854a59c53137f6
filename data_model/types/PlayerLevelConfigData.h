#pragma once
// One row of the player-level table (PlayerLevelConfigComponent::Data): row k describes player
// level k + 1.

#include <optional>
#include <string>
#include <vector>

#include "data_model/types/ScriptFunction.h"
#include "engine/math/Vector2.h"
#include "engine/records/FieldTable.h"

namespace DataModel {

struct PlayerLevelConfigData {
    double requiredXp = 0.0; // experience spent to rise from this level to the next
    std::string reward;      // script text, read from JSON only
    std::optional<std::vector<ScriptFunction>>
        rewardFunctions; // parsed from reward; absent when it is empty
    std::string unitId;  // unit kind unlocked on reaching this level ("" unlocks nothing)
    float orderMinAmount = 0.0f;
    float orderMaxAmount = 0.0f;
    int orderMinType = 0;
    int orderMaxType = 0;
    int boardLimit = 0;        // most units the board holds at this level
    Engine::Vector2 boardSize; // the board's extent in world units

    // Runs right after the row has been read: parses `reward` into `rewardFunctions`.
    void OnDeserializedMethod();
    void OnAfterRead() { OnDeserializedMethod(); }

    TOLV_FIELDS(PlayerLevelConfigData, TOLV_FIELD(requiredXp), TOLV_FIELD_JSON_ONLY(reward),
                TOLV_FIELD_DERIVED(rewardFunctions), TOLV_FIELD(unitId), TOLV_FIELD(orderMinAmount),
                TOLV_FIELD(orderMaxAmount), TOLV_FIELD(orderMinType), TOLV_FIELD(orderMaxType),
                TOLV_FIELD(boardLimit), TOLV_FIELD(boardSize))
};

} // namespace DataModel
