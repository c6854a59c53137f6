#pragma once
// Blockers of an entity's taps and drags: while its Blocked list names any blocker, the entity can
// be neither tapped nor dragged.

#include <string>

#include "data_model/generated/Game/GameEntity.h"

class BlockedExtensions {
public:
    BlockedExtensions() = delete;

    // Adds the blocker (once).
    static void Block(DataModel::GameEntity& entity, const std::string& blocker);
    // Removes the blocker; the component goes with the last one.
    static void Unblock(DataModel::GameEntity& entity, const std::string& blocker);
};
