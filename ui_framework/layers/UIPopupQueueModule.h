#pragma once
// Shows queued popup requests one after another: the next when the current one has closed. A
// request for an id that no popup has is skipped, so the queue never stalls on it. The module
// is a popup queue (PopupQueue) that the UI scene holds as a module.

#include <memory>
#include <optional>
#include <string>

#include "ui_framework/layers/PanelSet.h"
#include "ui_framework/layers/PopupQueue.h"
#include "ui_framework/manager/UIModule.h"

namespace Tolv::UISystem {

class UIPopupQueueModule : public UIModule {
public:
    using Data = PopupQueue::Data;

    UIPopupQueueModule() = default;
    // A copy starts idle with an empty queue; it subscribes when initialised.
    UIPopupQueueModule(const UIPopupQueueModule& other) : UIModule(other) {}

    void Initialize() override;
    void Destroy() override { queue.reset(); }

    /// Appends a request; when idle, shows the next request at once.
    void Push(const std::string& popupId, PropertiesUpdate propertiesUpdate = {});
    const std::optional<std::string>& CurrentPopupId() const;
    std::size_t Pending() const { return queue ? queue->Pending() : 0; }

protected:
    void OnDestroyed() override { queue.reset(); }

private:
    PopupQueue& Queue();

    std::unique_ptr<PopupQueue> queue;
};

} // namespace Tolv::UISystem
