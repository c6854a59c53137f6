#pragma once
// One coin of a currency gain: the share of the gain it stands for and whether it first spreads
// out from its start.

#include <string>

#include "ui_framework/flying_objects/FlyingObjectData.h"

class CurrencyFlyingObjectData : public Tolv::UISystem::FlyingObjectData {
public:
    std::string currencyId;
    double currencyAmount = 0;
    bool spread = true;
};
