#pragma once
// Shows queued popup requests one after another: the next when the current one has closed. A
// request for an id that no popup has is skipped, so the queue never stalls on it.

#include <deque>
#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "ui_framework/layers/PanelSet.h"
#include "ui_framework/manager/UIModule.h"

namespace Tolv::UISystem {

class UIPopupQueueModule : public UIModule {
public:
    struct Data {
        std::string popupId;
        PropertiesUpdate propertiesUpdate;
    };

    UIPopupQueueModule() = default;
    // A copy starts idle with an empty queue; it subscribes when initialised.
    UIPopupQueueModule(const UIPopupQueueModule& other) : UIModule(other) {}

    void Initialize() override;
    void Destroy() override { closeSubscription.Reset(); }

    /// Appends a request; when idle, shows the next request at once.
    void Push(const std::string& popupId, PropertiesUpdate propertiesUpdate = {});
    const std::optional<std::string>& CurrentPopupId() const { return currentPopupId; }
    std::size_t Pending() const { return popups.size(); }

protected:
    void OnDestroyed() override { closeSubscription.Reset(); }

private:
    void ShowNext();

    std::deque<Data> popups;
    std::optional<std::string> currentPopupId;
    Engine::Subscription closeSubscription;
};

} // namespace Tolv::UISystem
