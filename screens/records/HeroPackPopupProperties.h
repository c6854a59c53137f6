#pragma once
// The record of the unit pack popup: the id of the pack it shows.

#include <string>

#include "ui_framework/frames/UIProperties.h"

struct HeroPackPopupProperties : Tolv::UISystem::UIPopupProperties {
    TOLV_UI_PROPERTIES(HeroPackPopupProperties, UIPopupProperties, (std::string, packId))
};
