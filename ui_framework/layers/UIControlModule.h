#pragma once
// The module every screen is shown and hidden through: it wires the panel and popup layers,
// registers every frame below it (inactive ones included) when initialised, and forwards show
// and hide requests by id or by frame type to the right layer.

#include <memory>
#include <string>

#include "engine/scene/Handle.h"
#include "ui_framework/frames/IUIFrameHost.h"
#include "ui_framework/layers/UIPanelLayer.h"
#include "ui_framework/layers/UIPopupLayer.h"
#include "ui_framework/manager/UIModule.h"

namespace Tolv::UISystem {

class UIControlModule : public UIModule, public IUIFrameHost {
public:
    Engine::Handle<UIPanelLayer> panelLayer;
    Engine::Handle<UIPopupLayer> popupLayer;

    /// Once: wires the layers and registers every frame below; again only warns.
    void Initialize() override;
    void Destroy() override {}
    bool IsInitialized() const { return isInitialized; }

    void ShowPanel(const std::string& id, const PropertiesUpdate& propertiesUpdate = {});
    void ShowPopup(const std::string& id, const PropertiesUpdate& propertiesUpdate = {});
    void HidePanel(const std::string& id);
    /// Whether the popup layer holds a popup registered under `id`.
    bool HasPopup(const std::string& id) const {
        const UIPopupLayer* layer = popupLayer.Get();
        return layer != nullptr && layer->Has(id);
    }
    void HidePopup(const std::string& id) override;
    template <class T>
    void ShowPanel(const PropertiesUpdate& propertiesUpdate = {}) {
        if (UIPanelLayer* layer = panelLayer.Get()) {
            layer->Show<T>(propertiesUpdate);
        }
    }
    template <class T>
    void ShowPopup(const PropertiesUpdate& propertiesUpdate = {}) {
        if (UIPopupLayer* layer = popupLayer.Get()) {
            layer->Show<T>(propertiesUpdate);
        }
    }
    template <class T>
    void HidePanel() {
        if (UIPanelLayer* layer = panelLayer.Get()) {
            layer->Hide<T>();
        }
    }
    template <class T>
    void HidePopup() {
        if (UIPopupLayer* layer = popupLayer.Get()) {
            layer->Hide<T>();
        }
    }

    /// The base panels become `panels` (the set itself); with `showImmediately` they are shown.
    void SetBasePanels(std::shared_ptr<PanelSet> panels, bool showImmediately);
    void SetPanels(const PanelSet* panels);
    void HideAllPanels();
    void HideAllPopups();

private:
    bool isInitialized = false;
};

} // namespace Tolv::UISystem
