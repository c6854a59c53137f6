#pragma once
// One reward of the reward popup: its amount and, once its row has made them (or when the caller
// brings its own), the coin flights that show it arriving at its counter.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/OrderedMap.h"
#include "ui_framework/flying_objects/FlyingObjectData.h"

struct RewardData {
    using FlyingObjects = std::vector<std::shared_ptr<Tolv::UISystem::FlyingObjectData>>;

    double amount = 0;
    /// None until the row creates its coins, unless the caller supplies flights of its own.
    std::optional<FlyingObjects> flyingObjects;

    RewardData(double rewardAmount, std::optional<FlyingObjects> flights)
        : amount(rewardAmount)
        , flyingObjects(std::move(flights)) {}
};

/// Rewards by configuration id, in the order they were added.
using RewardMap = Engine::OrderedMap<std::string, RewardData>;
