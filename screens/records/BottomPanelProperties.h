#pragma once
// The record of the bottom bar; the layout binds its home button to `showHomeButton`.

#include "ui_framework/frames/UIProperties.h"

struct BottomPanelProperties : Tolv::UISystem::UIPanelProperties {
    TOLV_UI_PROPERTIES(BottomPanelProperties, UIPanelProperties, (bool, showHomeButton, false))
};
