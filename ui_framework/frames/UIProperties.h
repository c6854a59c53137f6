#pragma once
// The base records of panels and popups, and the panel changes a popup makes while it is open.

#include <memory>
#include <string>
#include <vector>

#include "ui_framework/frames/IUIProperties.h"

namespace Tolv::UISystem {

enum class UIPanelPriority {
    Default = 0,
    Top = 1,
};

enum class UIPopupPriority {
    Default = 0,
    Top = 1,
};

/// How an open popup changes the visible panels: not at all, by adding its own to the base
/// panels, or by replacing them with its own.
enum class PopupPanelType {
    None = 0,
    Overlay = 1,
    Override = 2,
};

struct UIPanelProperties : IUIProperties {
    TOLV_UI_PROPERTIES(UIPanelProperties, IUIProperties,
                       (UIPanelPriority, priority, UIPanelPriority::Default))
};

/// A panel id and the record (shared, never copied) the panel is shown with.
struct OverriddenPanelData {
    std::string id;
    std::shared_ptr<UIPanelProperties> properties;

    TOLV_FIELDS(OverriddenPanelData, TOLV_FIELD(id),
                TOLV_FIELD_EX(propertiesJson, "properties",
                              ::Engine::FieldFlags::Read | ::Engine::FieldFlags::Private))
    void OnAfterRead();

private:
    // "properties": a panel record, of a derived type when it names one.
    Engine::Json propertiesJson;
};

struct PopupPanelData {
    PopupPanelType type = PopupPanelType::None;
    std::vector<OverriddenPanelData> panels;

    TOLV_FIELDS(PopupPanelData, TOLV_FIELD(type), TOLV_FIELD(panels))
};

struct UIPopupProperties : IUIProperties {
    TOLV_UI_PROPERTIES(UIPopupProperties, IUIProperties,
                       (UIPopupPriority, priority, UIPopupPriority::Default),
                       (std::shared_ptr<PopupPanelData>, panelData), (bool, background, true),
                       (bool, closeOnBackgroundClicked, true))
};

} // namespace Tolv::UISystem
