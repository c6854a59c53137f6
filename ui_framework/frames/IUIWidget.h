#pragma once
// A part of a frame that follows the frame's record and its appear and disappear.

namespace Tolv::UISystem {

class UIBase;
class IUIProperties;

class IUIWidget {
public:
    virtual ~IUIWidget() = default;
    virtual void OnRegistered(UIBase& frame) = 0;
    virtual void OnPropertiesSet(UIBase& frame, IUIProperties* properties) = 0;
    virtual void OnBeforeAppear(UIBase& frame, IUIProperties* properties) = 0;
    virtual void OnAfterAppear(UIBase& frame, IUIProperties* properties) = 0;
    virtual void OnBeforeDisappear(UIBase& frame, IUIProperties* properties) = 0;
    virtual void OnAfterDisappear(UIBase& frame, IUIProperties* properties) = 0;
    virtual void OnUnregistered(UIBase& frame) = 0;
};

/// Marks panels.
class IUIPanel {
public:
    virtual ~IUIPanel() = default;
};

/// Popups take and give up the focus as others are stacked over them.
class IUIPopup {
public:
    virtual ~IUIPopup() = default;
    virtual void LoseFocus() = 0;
    virtual void Focus() = 0;
};

} // namespace Tolv::UISystem
