#pragma once
// The record of the shop: where it was opened from ("currency_icon", or empty), reported with
// its funnel events.

#include <string>

#include "ui_framework/frames/UIProperties.h"

struct ShopPopupProperties : Tolv::UISystem::UIPopupProperties {
    class Constants {
    public:
        static constexpr const char* CURRENCY_ICON_SOURCE = "currency_icon";
    };

    TOLV_UI_PROPERTIES(ShopPopupProperties, UIPopupProperties, (std::string, source))
};
