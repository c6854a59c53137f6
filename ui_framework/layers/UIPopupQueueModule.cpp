/*
 * Passes popup requests on to a PopupQueue that is made on first need, so a push before Initialize
 * or after Destroy creates one.
 */
#include "ui_framework/layers/UIPopupQueueModule.h"

namespace Tolv::UISystem {

void UIPopupQueueModule::Initialize() {
    Queue();
}

PopupQueue& UIPopupQueueModule::Queue() {
    if (!queue) {
        queue = std::make_unique<PopupQueue>();
    }
    return *queue;
}

void UIPopupQueueModule::Push(const std::string& popupId, PropertiesUpdate propertiesUpdate) {
    Queue().Push(popupId, std::move(propertiesUpdate));
}

// The static empty optional outlives the call, so the reference stays valid when there is no
// queue.
const std::optional<std::string>& UIPopupQueueModule::CurrentPopupId() const {
    static const std::optional<std::string> idle;
    return queue ? queue->CurrentPopupId() : idle;
}

} // namespace Tolv::UISystem
