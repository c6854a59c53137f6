#pragma once
// The Town group of the frame, in its order: the Town state's four hooks, then the unit spawner,
// the swipe, the unit attack, the unit upgrade, the castle level and the orders.

#include "data_model/generated/Contexts.h"
#include "data_model/systems/Feature.h"

class TownSystems final : public DataModel::Feature {
public:
    explicit TownSystems(DataModel::Contexts& contexts);
};
