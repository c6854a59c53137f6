/*
 * Keeps the open popups as a stack, the last item of the queue being the top, and derives focus,
 * visible panels and the background from it. Show puts a popup on top, and Hide takes it out once
 * its hide has finished; both then work out the panels and the background again from the whole
 * stack. The four events are static, so listeners hear every popup layer and get the sender with
 * the id.
 */
#include "ui_framework/layers/UIPopupLayer.h"

#include <stdexcept>

#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/layers/UIPanelLayer.h"

namespace Tolv::UISystem {

namespace {

IUIPopup* AsPopup(UIBase* frame) {
    return dynamic_cast<IUIPopup*>(frame);
}

} // namespace

UIPopupLayer::PopupEvent& UIPopupLayer::OnPopupOpen() {
    static PopupEvent event;
    return event;
}
UIPopupLayer::PopupEvent& UIPopupLayer::OnPopupOpened() {
    static PopupEvent event;
    return event;
}
UIPopupLayer::PopupEvent& UIPopupLayer::OnPopupBeforeClose() {
    static PopupEvent event;
    return event;
}
UIPopupLayer::PopupEvent& UIPopupLayer::OnPopupClose() {
    static PopupEvent event;
    return event;
}

void UIPopupLayer::Raise(const PopupEvent& event, const std::string& id) {
    event.Invoke(*this, PopupEventArgs{id});
}

void UIPopupLayer::Initialize(UIControlModule& controlModule) {
    manager = &controlModule;
    panelLayer = controlModule.panelLayer.Get();
}

void UIPopupLayer::HideAll() {
    // A copy, because a hide that finishes at once erases from the queue during the walk.
    const std::vector<PopupQueueItem> items = queue;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (UIBase* popup = it->popup.Get()) {
            Hide(popup->ID());
        }
    }
}

// A popup that is still hiding counts as active, since it stays in the queue until its hide
// completes.
bool UIPopupLayer::IsActive(const std::string& id) const {
    for (const PopupQueueItem& item : queue) {
        if (UIBase* popup = item.popup.Get(); popup != nullptr && popup->ID() == id) {
            return true;
        }
    }
    return false;
}

void UIPopupLayer::Show(UIBase& popup, const PropertiesUpdate& propertiesUpdate) {
    const Engine::Handle<UIBase> handle(&popup);
    // Showing the top popup again does not take its focus away.
    if (!queue.empty() && !(queue.back().popup == handle)) {
        if (IUIPopup* top = AsPopup(queue.back().popup.Get())) {
            top->LoseFocus();
        }
    }
    std::shared_ptr<IUIProperties> record = popup.GetDefaultPropertyClone();
    if (propertiesUpdate) {
        record = propertiesUpdate(std::move(record));
    }
    auto popupRecord = std::dynamic_pointer_cast<UIPopupProperties>(record);
    const UIPopupPriority priority = popupRecord ? popupRecord->priority : UIPopupPriority::Default;
    popup.SetParent(ParentOf(priority), -1);
    // A popup has one place in the stack: with A below B, showing A again gives B, A.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->popup == handle) {
            queue.erase(it);
            break;
        }
    }
    if (record && !popupRecord) {
        throw InvalidCastError("the record of popup '" + popup.ID() + "' is not a popup record");
    }
    // Queued before the layout, so this popup's own panel changes count. A null record is allowed
    // and then asks for no panels and no background.
    queue.push_back({handle, popupRecord});
    LayOutPanels();
    const std::string id = popup.ID();
    // The id is captured by value because the callback may run after this call has returned.
    popup.Show(record, [this, id] { Raise(OnPopupOpened(), id); });
    UpdateDarkBackground();
    Raise(OnPopupOpen(), id);
}

void UIPopupLayer::Hide(UIBase& popup) {
    const std::string id = popup.ID();
    Raise(OnPopupBeforeClose(), id);
    const Engine::Handle<UIBase> handle(&popup);
    // Everything in the callback waits for the hide to complete; until then the popup keeps its
    // panels and its place in the stack.
    popup.Hide([this, handle, id] {
        bool wasTop = false;
        for (std::size_t i = queue.size(); i-- > 0;) {
            if (queue[i].popup == handle) {
                // Worked out before the erase: in a queue of three, index 2 is the top because 2 +
                // 1 == 3.
                wasTop = i + 1 == queue.size();
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        // Closing a popup from under the top one leaves the focus where it is.
        if (!queue.empty() && wasTop) {
            if (IUIPopup* top = AsPopup(queue.back().popup.Get())) {
                top->Focus();
            }
        }
        LayOutPanels();
        UpdateDarkBackground();
        // Raised last, so a listener that shows another popup from it, as PopupQueue does, finds
        // the stack, panels and background up to date.
        Raise(OnPopupClose(), id);
    });
}

PanelSet UIPopupLayer::GetCurrentPanelLayout() const {
    PanelSet layout = panelLayer != nullptr ? panelLayer->BasePanelIds() : PanelSet();
    // Applied from bottom to top, so higher popups win. Base A, B with an Overlay of B and C gives
    // A, B, C with the popup's record for B; an Override of D above that leaves only D.
    for (const PopupQueueItem& item : queue) {
        if (!item.properties || !item.properties->panelData) {
            continue;
        }
        const PopupPanelData& data = *item.properties->panelData;
        switch (data.type) {
        case PopupPanelType::None:
            // Goes on to the next popup, so panels listed under None are ignored; the breaks below
            // only leave the switch.
            continue;
        case PopupPanelType::Override:
            layout.Clear();
            break;
        case PopupPanelType::Overlay:
            break;
        default:
            throw std::out_of_range("popup panel type " +
                                    std::to_string(static_cast<int>(data.type)) +
                                    " is out of range");
        }
        for (const OverriddenPanelData& panel : data.panels) {
            layout.Set(panel.id, PanelSet::Fixed(panel.properties));
        }
    }
    return layout;
}

void UIPopupLayer::LayOutPanels() {
    const PanelSet layout = GetCurrentPanelLayout();
    if (panelLayer != nullptr) {
        // The set is a local, which is enough because SetPanels copies the entries and does not
        // keep the pointer.
        panelLayer->SetPanels(&layout);
    }
}

void UIPopupLayer::UpdateDarkBackground() {
    UIPopupBackground* shade = background.Get();
    if (shade == nullptr) {
        return;
    }
    // The highest popup that wants a background gets it: if the top one does not, the shade lies
    // under a lower one, and a click closes that lower one.
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        UIBase* popup = it->popup.Get();
        if (popup == nullptr || !it->properties || !it->properties->background) {
            continue;
        }
        const UIPopupPriority priority = it->properties->priority;
        Engine::SceneObject& object = shade->GetSceneObject();
        object.SetParent(ParentOf(priority), true);
        // Moved first so that the popup's index already counts the shade: with the popup at 3, the
        // shade goes to 2, the popup stays at 3 and the shade lies directly beneath it.
        object.MoveToFirstSibling();
        const int index = popup->GetSceneObject().SiblingIndex() - 1;
        object.SetSiblingIndex(index < 0 ? 0 : index);
        const std::string id = popup->ID();
        if (it->properties->closeOnBackgroundClicked && !id.empty()) {
            // Captures the id, not the popup, so a click after the popup has gone finds nothing to
            // hide.
            shade->Show([this, id] { Hide(id); });
        } else {
            // The shade still shows and catches clicks, but they close nothing.
            shade->Show(nullptr);
        }
        return;
    }
    shade->Hide();
}

} // namespace Tolv::UISystem
