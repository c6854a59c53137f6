#pragma once
// A popup: a dialog stacked over the rest. The top popup has the focus; it loses it when another
// is shown over it and regains it when that one has closed.

#include "ui_framework/frames/UIFrame.h"
#include "ui_framework/frames/UIProperties.h"

namespace Tolv::UISystem {

template <class T = UIPopupProperties>
class UIPopup : public UIFrame<T>, public IUIPopup {
public:
    void LoseFocus() override { OnFocusLost(); }
    void Focus() override { OnFocus(); }
    /// Hides the popup through the control module that registered it.
    void Close() {
        if (this->manager != nullptr) {
            this->manager->HidePopup(this->id);
        }
    }

protected:
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}
};

} // namespace Tolv::UISystem
