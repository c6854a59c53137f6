#pragma once
// The layer of popups: a stack whose top has the focus, one shared background under the
// top-most popup that wants it, the panel layout every open popup asks for (recomputed on each
// open and close), and four static events announcing opening and closing by popup id.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "ui_framework/frames/UIProperties.h"
#include "ui_framework/layers/IUILayer.h"
#include "ui_framework/layers/UIPopupBackground.h"

namespace Tolv::UISystem {

class UIPanelLayer;

struct PopupEventArgs {
    std::string popupId;
};

class UIPopupLayer : public Engine::Component, public IUILayer {
public:
    using PopupEvent = Engine::Event<UIPopupLayer&, const PopupEventArgs&>;

    struct PopupQueueItem {
        Engine::Handle<UIBase> popup;
        std::shared_ptr<UIPopupProperties> properties;
    };

    /// Scene data: the priorities and, beside them in the same order, their parent nodes.
    std::vector<int> priorities;
    std::vector<Engine::Handle<Engine::SceneObject>> priorityTransforms;
    Engine::Handle<UIPopupBackground> background;

    /// Raised when a popup is shown, when its appear has completed, before it starts to close,
    /// and when its disappear has completed. They outlive any one layer.
    static PopupEvent& OnPopupOpen();
    static PopupEvent& OnPopupOpened();
    static PopupEvent& OnPopupBeforeClose();
    static PopupEvent& OnPopupClose();

    using IUILayer::Hide;
    using IUILayer::Show;

    void Initialize(UIControlModule& manager) override;
    void Register(UIBase& element) override { AddToRegistries(element); }
    /// Hides every popup of the stack, the top first.
    void HideAll();

    /// The parent node that popups of this priority are drawn under (null when the scene data
    /// has none for it).
    Engine::SceneObject* ParentOf(UIPopupPriority priority) const {
        return ParentFor(priorities, priorityTransforms, static_cast<int>(priority));
    }
    bool IsActive(const std::string& id) const;
    bool HasActivePopup() const { return !queue.empty(); }
    const std::vector<PopupQueueItem>& Queue() const { return queue; }
    /// The panels the base set and the open popups ask for together.
    PanelSet GetCurrentPanelLayout() const;

protected:
    void Show(UIBase& frame, const PropertiesUpdate& propertiesUpdate) override;
    void Hide(UIBase& frame) override;

private:
    void LayOutPanels();
    void UpdateDarkBackground();
    void Raise(const PopupEvent& event, const std::string& id);

    std::vector<PopupQueueItem> queue;
    UIControlModule* manager = nullptr;
    UIPanelLayer* panelLayer = nullptr;
};

} // namespace Tolv::UISystem
