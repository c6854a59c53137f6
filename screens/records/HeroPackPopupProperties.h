#pragma once
// The record of the unit pack popup: the id of the pack it shows.

#include <string>

#include "ui_framework/frames/UIProperties.h"

struct HeroPackPopupProperties : Tolv::UISystem::UIPopupProperties {
    std::string packId;

    TOLV_UI_PROPERTIES(HeroPackPopupProperties, UIPopupProperties, TOLV_FIELD(packId))
};
