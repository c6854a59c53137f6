#pragma once
// The record of the message popup: its texts and what the confirm button does (not scene data,
// yet announced and bound by name like the texts).

#include <functional>
#include <string>

#include "ui_framework/frames/UIProperties.h"

struct GenericPopupProperties : Tolv::UISystem::UIPopupProperties {
    TOLV_UI_PROPERTIES(GenericPopupProperties, UIPopupProperties, (std::string, title),
                       (std::string, text), (std::string, buttonText),
                       (std::function<void()>, onConfirm))
};
