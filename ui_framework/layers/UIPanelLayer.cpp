/*
 * Shows and hides single panels and switches between whole sets, with the active list as the
 * record of what is on screen. A set switch compares that list with the wanted ids, hides the rest
 * and shows the set in order. A panel leaves the list only when its hide has finished.
 */
#include "ui_framework/layers/UIPanelLayer.h"

#include <algorithm>

namespace Tolv::UISystem {

void UIPanelLayer::Show(UIBase& panel, const PropertiesUpdate& propertiesUpdate) {
    std::shared_ptr<IUIProperties> record = panel.GetDefaultPropertyClone();
    // The updater may return another record or none; without a panel record the priority is
    // Default.
    if (propertiesUpdate) {
        record = propertiesUpdate(std::move(record));
    }
    UIPanelPriority priority = UIPanelPriority::Default;
    if (const auto* panelRecord = dynamic_cast<const UIPanelProperties*>(record.get())) {
        priority = panelRecord->priority;
    }
    panel.SetParent(ParentFor(priorities, priorityTransforms, static_cast<int>(priority)), -1);
    panel.Show(std::move(record));
    const Engine::Handle<UIBase> handle(&panel);
    const bool listed =
        std::any_of(activeList.rbegin(), activeList.rend(),
                    [&](const PanelListItem& item) { return item.panel == handle; });
    // Showing an active panel again gives it the new record and parent but keeps its place in the
    // list.
    if (!listed) {
        activeList.push_back({handle, priority});
    }
}

void UIPanelLayer::Hide(UIBase& panel) {
    const Engine::Handle<UIBase> handle(&panel);
    panel.Hide([this, handle] {
        std::erase_if(activeList, [&](const PanelListItem& item) { return item.panel == handle; });
    });
}

void UIPanelLayer::HideAll() {
    // A copy, because a hide that finishes at once erases from activeList during the walk.
    const std::vector<PanelListItem> items = activeList;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (UIBase* panel = it->panel.Get()) {
            Hide(panel->ID());
        }
    }
}

void UIPanelLayer::SetBasePanels(std::shared_ptr<PanelSet> panels, bool showImmediately) {
    // Without showImmediately the screen stays as it is until ShowBasePanels or the popup layer's
    // next layout uses the new set.
    basePanels = std::move(panels);
    if (showImmediately) {
        SetPanels(basePanels.get());
    }
}

void UIPanelLayer::SetPanels(const PanelSet* panels) {
    const std::vector<PanelListItem> items = activeList;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        UIBase* panel = it->panel.Get();
        // With A, B, C active and a set of B and D, C and then A are hidden, B is shown again with
        // the set's updater, and D is added.
        if (panel != nullptr && (panels == nullptr || !panels->Contains(panel->ID()))) {
            Hide(panel->ID());
        }
    }
    if (panels == nullptr) {
        return;
    }
    // A copy: a panel's show may change the set it came from.
    const std::vector<PanelSet::Entry> entries = panels->Entries();
    for (const PanelSet::Entry& entry : entries) {
        Show(entry.first, entry.second);
    }
}

} // namespace Tolv::UISystem
