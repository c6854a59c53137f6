#pragma once
// The record of the reward chest popup: its texts, the chest and title decorations to show, and
// whether the rows show at once; `onClose` runs after it has closed (not scene data).

#include <functional>
#include <string>

#include "ui_framework/frames/UIProperties.h"

struct RewardPopupProperties : Tolv::UISystem::UIPopupProperties {
    TOLV_UI_PROPERTIES(RewardPopupProperties, UIPopupProperties, (std::string, title),
                       (std::string, description), (std::string, chestVisual, "default"),
                       (std::string, titleVisual, "default"), (bool, autoOpen, false),
                       (std::function<void()>, onClose))
};
