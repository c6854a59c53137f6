/*
 * Treats the Blocked list as a set of names without counting, so two Block calls with the same
 * name are undone by one Unblock.
 */
#include "gameplay/input/BlockedExtensions.h"

#include <algorithm>

using namespace DataModel;

void BlockedExtensions::Block(GameEntity& entity, const std::string& blocker) {
    if (!entity.hasBlocked()) {
        entity.AddBlocked({blocker});
        return;
    }
    std::vector<std::string>& blockers = entity.blocked().blockers;
    if (std::find(blockers.begin(), blockers.end(), blocker) == blockers.end()) {
        blockers.push_back(blocker);
    }
}

void BlockedExtensions::Unblock(GameEntity& entity, const std::string& blocker) {
    if (!entity.hasBlocked()) {
        return;
    }
    std::vector<std::string>& blockers = entity.blocked().blockers;
    blockers.erase(std::remove(blockers.begin(), blockers.end(), blocker), blockers.end());
    // Removing the component along with the last name lets hasBlocked() alone answer whether
    // anything still blocks.
    if (blockers.empty()) {
        entity.RemoveBlocked();
    }
}
