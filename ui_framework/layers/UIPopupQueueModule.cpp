#include "ui_framework/layers/UIPopupQueueModule.h"

#include "framework/debug/Dbg.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

void UIPopupQueueModule::Initialize() {
    closeSubscription =
        UIPopupLayer::OnPopupClose().Subscribe([this](UIPopupLayer&, const PopupEventArgs& args) {
            if (currentPopupId && !currentPopupId->empty() && *currentPopupId == args.popupId) {
                currentPopupId.reset();
                ShowNext();
            }
        });
}

void UIPopupQueueModule::Push(const std::string& popupId, PropertiesUpdate propertiesUpdate) {
    popups.push_back({popupId, std::move(propertiesUpdate)});
    if (!currentPopupId || currentPopupId->empty()) {
        ShowNext();
    }
}

void UIPopupQueueModule::ShowNext() {
    UIControlModule* control = UIManager::GetModule<UIControlModule>();
    UIPopupLayer* layer = control != nullptr ? control->popupLayer.Get() : nullptr;
    while (!popups.empty()) {
        Data next = std::move(popups.front());
        popups.pop_front();
        if (layer == nullptr || !layer->Has(next.popupId)) {
            Framework::Utils::Dbg::LogWarning("No popup '" + next.popupId +
                                              "' to show; the queue goes on with the next");
            continue;
        }
        currentPopupId = next.popupId;
        layer->Show(next.popupId, next.propertiesUpdate);
        return;
    }
}

} // namespace Tolv::UISystem
