#pragma once
// The record of the reward chest popup: its texts, the chest and title decorations to show, the
// rewards (objects first, then currencies, each in the order added; a map that is none shows
// nothing), and whether the rows show at once; `onClose` runs after it has closed. The rewards
// and the callback are not scene data.

#include <functional>
#include <memory>
#include <string>

#include "screens/records/RewardData.h"
#include "ui_framework/frames/UIProperties.h"

struct RewardPopupProperties : Tolv::UISystem::UIPopupProperties {
    class Constants {
    public:
        static constexpr const char* DEFAULT_VISUAL = "default";
    };

    TOLV_UI_PROPERTIES(RewardPopupProperties, UIPopupProperties, (std::string, title),
                       (std::string, description), (std::string, chestVisual, "default"),
                       (std::string, titleVisual, "default"),
                       (std::shared_ptr<RewardMap>, objects, , TOLV_UI_NOT_SCENE_DATA),
                       (std::shared_ptr<RewardMap>, currencies, , TOLV_UI_NOT_SCENE_DATA),
                       (bool, autoOpen, false), (std::function<void()>, onClose))
};
