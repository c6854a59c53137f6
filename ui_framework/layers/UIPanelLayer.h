#pragma once
// The layer of panels: each shown panel is parented by its priority, the active panels are
// remembered in the order they became active, and whole sets of panels are switched at once
// (the base panels of a game state, and the layout the popup layer works out).

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "ui_framework/frames/UIProperties.h"
#include "ui_framework/layers/IUILayer.h"

namespace Tolv::UISystem {

class UIPanelLayer : public Engine::Component, public IUILayer {
public:
    struct PanelListItem {
        Engine::Handle<UIBase> panel;
        UIPanelPriority priority = UIPanelPriority::Default;
    };

    /// Scene data: the priorities and, beside them in the same order, their parent nodes.
    std::vector<int> priorities;
    std::vector<Engine::Handle<Engine::SceneObject>> priorityTransforms;

    using IUILayer::Hide;
    using IUILayer::Show;

    void Initialize(UIControlModule&) override {}
    void Register(UIBase& element) override { AddToRegistries(element); }
    /// Hides every active panel, the last activated first.
    void HideAll();

    /// The base panels become `panels` (the set itself, not a copy).
    void SetBasePanels(std::shared_ptr<PanelSet> panels, bool showImmediately);
    void ShowBasePanels() { SetPanels(basePanels.get()); }
    /// Hides the active panels the set does not name, then shows every panel of the set; with
    /// none it only hides.
    void SetPanels(const PanelSet* panels);
    /// A copy of the base panels (empty when there are none).
    PanelSet BasePanelIds() const { return basePanels ? *basePanels : PanelSet(); }
    const std::shared_ptr<PanelSet>& BasePanels() const { return basePanels; }
    const std::vector<PanelListItem>& ActiveList() const { return activeList; }

protected:
    void Show(UIBase& frame, const PropertiesUpdate& propertiesUpdate) override;
    void Hide(UIBase& frame) override;

private:
    std::vector<PanelListItem> activeList;
    std::shared_ptr<PanelSet> basePanels;
};

} // namespace Tolv::UISystem
