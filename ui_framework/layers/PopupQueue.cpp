/*
 * Feeds popups to the popup layer one by one, with the current id marking the queue as busy. Push
 * starts the first request, and the layer's close event for that same id starts the next.
 */
#include "ui_framework/layers/PopupQueue.h"

#include "framework/debug/Dbg.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

PopupQueue::PopupQueue()
    : closeSubscription(UIPopupLayer::OnPopupClose().Subscribe(
          [this](UIPopupLayer& sender, const PopupEventArgs& e) { OnPopupClosed(sender, e); })) {
}

void PopupQueue::Push(const std::string& popupId, PropertiesUpdate propertiesUpdate) {
    popups.push_back({popupId, std::move(propertiesUpdate)});
    if (!currentPopupId || currentPopupId->empty()) {
        EnqueueNext();
    }
}

void PopupQueue::EnqueueNext() {
    UIControlModule* control =
        UIManager::Instance() != nullptr ? UIManager::GetModule<UIControlModule>() : nullptr;
    UIPopupLayer* layer = control != nullptr ? control->popupLayer.Get() : nullptr;
    while (!popups.empty()) {
        // Taken off before it is shown or skipped, so with no layer the loop empties the queue,
        // warning for each request.
        Data next = std::move(popups.front());
        popups.pop_front();
        if (layer == nullptr || !layer->Has(next.popupId)) {
            Framework::Utils::Dbg::LogWarning("No popup '" + next.popupId +
                                              "' to show; the queue goes on with the next");
            continue;
        }
        // Set before Show, so a Push made while the popup is being shown waits its turn.
        currentPopupId = next.popupId;
        layer->Show(next.popupId, next.propertiesUpdate);
        return;
    }
}

void PopupQueue::OnPopupClosed(UIPopupLayer& /*sender*/, const PopupEventArgs& e) {
    // Popups opened outside the queue raise this event too: with A current and B waiting, closing
    // X changes nothing and closing A shows B.
    if (currentPopupId && !currentPopupId->empty() && *currentPopupId == e.popupId) {
        currentPopupId.reset();
        EnqueueNext();
    }
}

} // namespace Tolv::UISystem
