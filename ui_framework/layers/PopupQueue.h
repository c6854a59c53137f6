#pragma once
// Popup requests shown one at a time, first in first out: the next is shown when the popup shown
// last from this queue has closed. A request for an id that no popup has is skipped with a
// warning, so the queue never stalls on it. The queue follows the popup layer's close event from
// its construction to its destruction.

#include <deque>
#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "ui_framework/layers/PanelSet.h"
#include "ui_framework/layers/UIPopupLayer.h"

namespace Tolv::UISystem {

class PopupQueue {
public:
    struct Data {
        std::string popupId;
        PropertiesUpdate propertiesUpdate;
    };

    PopupQueue();
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    /// Appends a request; when no queued popup is open, shows the next at once.
    void Push(const std::string& popupId, PropertiesUpdate propertiesUpdate = {});
    /// Shows the first waiting request (through the UI manager's control module), if any.
    void EnqueueNext();
    /// The popup shown last from this queue closing lets the next one through.
    void OnPopupClosed(UIPopupLayer& sender, const PopupEventArgs& e);

    const std::optional<std::string>& CurrentPopupId() const { return currentPopupId; }
    std::size_t Pending() const { return popups.size(); }

private:
    std::deque<Data> popups;
    std::optional<std::string> currentPopupId;
    Engine::Subscription closeSubscription;
};

} // namespace Tolv::UISystem
