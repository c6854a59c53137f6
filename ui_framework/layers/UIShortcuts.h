#pragma once
// Typed handles of one screen id each: Show takes an optional function that edits the copy of
// the frame's default record it receives and returns the record to show.
//
//   static inline UIPopupShortcut<GenericPopupProperties> GENERIC_POPUP{"generic_popup"};
//   GENERIC_POPUP.Show([](auto p) { p->title = "Hello"; return p; });

#include <functional>
#include <memory>
#include <string>

#include "ui_framework/frames/IUIProperties.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

template <class T>
class UIFrameShortcut {
public:
    using Edit = std::function<std::shared_ptr<T>(std::shared_ptr<T>)>;

    explicit UIFrameShortcut(std::string frameId) : id(std::move(frameId)) {}
    const std::string& ID() const { return id; }
    operator const std::string&() const { return id; } // NOLINT: a shortcut stands for its id

protected:
    /// The updater that hands `edit` the copy taken as T (none stays none).
    static PropertiesUpdate Updater(Edit edit) {
        return [edit = std::move(edit)](std::shared_ptr<IUIProperties> record) {
            if (!edit) {
                return record;
            }
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(record);
            if (record && !typed) {
                throw InvalidCastError("a shortcut's record is not of its frame's record type");
            }
            return std::shared_ptr<IUIProperties>(edit(std::move(typed)));
        };
    }

    std::string id;
};

/// Which layer a shortcut's frame lives in.
enum class UIShortcutLayer {
    Panel,
    Popup,
};

template <class T, UIShortcutLayer Layer>
class UILayerShortcut : public UIFrameShortcut<T> {
public:
    using UIFrameShortcut<T>::UIFrameShortcut;
    void Show(typename UIFrameShortcut<T>::Edit properties = {}) const {
        if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
            if constexpr (Layer == UIShortcutLayer::Panel) {
                control->ShowPanel(this->id, this->Updater(std::move(properties)));
            } else {
                control->ShowPopup(this->id, this->Updater(std::move(properties)));
            }
        }
    }
    void Hide() const {
        if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
            if constexpr (Layer == UIShortcutLayer::Panel) {
                control->HidePanel(this->id);
            } else {
                control->HidePopup(this->id);
            }
        }
    }
};

template <class T>
using UIPanelShortcut = UILayerShortcut<T, UIShortcutLayer::Panel>;
template <class T>
using UIPopupShortcut = UILayerShortcut<T, UIShortcutLayer::Popup>;

} // namespace Tolv::UISystem
