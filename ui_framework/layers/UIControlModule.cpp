/*
 * Connects the scene's frames to their layers once, then passes requests on to the panel or popup
 * layer. Initialize has to run before any show or hide by id can find a frame. A layer that is not
 * set turns its requests into no-ops.
 */
#include "ui_framework/layers/UIControlModule.h"

#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"

namespace Tolv::UISystem {

void UIControlModule::Initialize() {
    if (isInitialized) {
        Framework::Utils::Dbg::LogWarning("UIManager is already initialized.");
        return;
    }
    // The layers come before the frames; the popup layer takes its panel layer from this module
    // here, so both handles must already be set.
    if (UIPopupLayer* layer = popupLayer.Get()) {
        layer->Initialize(*this);
    }
    if (UIPanelLayer* layer = panelLayer.Get()) {
        layer->Initialize(*this);
    }
    for (UIBase* frame : GetSceneObject().GetComponentsBelow<UIBase>(true)) {
        // The interface a frame implements decides its layer. A frame whose layer is not set is
        // neither registered nor initialised.
        if (dynamic_cast<IUIPopup*>(frame) != nullptr && popupLayer) {
            popupLayer->Register(*frame);
            frame->Initialize(*this);
        }
        if (dynamic_cast<IUIPanel*>(frame) != nullptr && panelLayer) {
            panelLayer->Register(*frame);
            frame->Initialize(*this);
        }
    }
    // Set last, so IsInitialized stays false when a duplicate id or type throws during
    // registration.
    isInitialized = true;
}

void UIControlModule::ShowPanel(const std::string& id, const PropertiesUpdate& propertiesUpdate) {
    if (UIPanelLayer* layer = panelLayer.Get()) {
        layer->Show(id, propertiesUpdate);
    }
}

void UIControlModule::ShowPopup(const std::string& id, const PropertiesUpdate& propertiesUpdate) {
    if (UIPopupLayer* layer = popupLayer.Get()) {
        layer->Show(id, propertiesUpdate);
    }
}

void UIControlModule::HidePanel(const std::string& id) {
    if (UIPanelLayer* layer = panelLayer.Get()) {
        layer->Hide(id);
    }
}

// A popup's own Close comes through here as well, so it takes the same path as a hide asked for
// from outside.
void UIControlModule::HidePopup(const std::string& id) {
    if (UIPopupLayer* layer = popupLayer.Get()) {
        layer->Hide(id);
    }
}

void UIControlModule::SetBasePanels(std::shared_ptr<PanelSet> panels, bool showImmediately) {
    if (UIPanelLayer* layer = panelLayer.Get()) {
        layer->SetBasePanels(std::move(panels), showImmediately);
    }
}

// Changes what is visible but not the stored base panels; null hides the active panels and shows
// none.
void UIControlModule::SetPanels(const PanelSet* panels) {
    if (UIPanelLayer* layer = panelLayer.Get()) {
        layer->SetPanels(panels);
    }
}

void UIControlModule::HideAllPanels() {
    if (UIPanelLayer* layer = panelLayer.Get()) {
        layer->HideAll();
    }
}

void UIControlModule::HideAllPopups() {
    if (UIPopupLayer* layer = popupLayer.Get()) {
        layer->HideAll();
    }
}

} // namespace Tolv::UISystem
