#pragma once
// The record of the dialogue popup: the resource path of the dialogue it plays.

#include <string>

#include "ui_framework/frames/UIProperties.h"

struct DialoguePopupProperties : Tolv::UISystem::UIPopupProperties {
    TOLV_UI_PROPERTIES(DialoguePopupProperties, UIPopupProperties, (std::string, dialogueAsset))
};
