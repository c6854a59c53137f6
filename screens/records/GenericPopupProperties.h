#pragma once
// The record of the message popup: its texts and what the confirm button does (not scene data).

#include <functional>
#include <string>

#include "ui_framework/frames/UIProperties.h"

struct GenericPopupProperties : Tolv::UISystem::UIPopupProperties {
    std::string title;
    std::string text;
    std::string buttonText;
    std::function<void()> onConfirm;

    TOLV_UI_PROPERTIES(GenericPopupProperties, UIPopupProperties, TOLV_FIELD(title),
                       TOLV_FIELD(text), TOLV_FIELD(buttonText))
};
