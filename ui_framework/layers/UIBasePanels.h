#pragma once
// A set of base panels stored as an asset ("PanelBases/Town"): panel ids with the records they
// are shown with, each panel getting the asset's own record object on every show.
//
//   {"panels": [{"id": "currency_panel", "properties": {"priority": 1}},
//               {"id": "quests_panel", "properties": {"type": "QuestsPanelProperties"}}]}

#include <memory>
#include <string_view>
#include <vector>

#include "ui_framework/frames/UIProperties.h"
#include "ui_framework/layers/PanelSet.h"

namespace Tolv::UISystem {

class UIBasePanels {
public:
    std::vector<OverriddenPanelData> panels;

    TOLV_FIELDS(UIBasePanels, TOLV_FIELD(panels))

    /// The asset at a resource path, loaded once and kept; null when absent or unreadable
    /// (logged as an error).
    static std::shared_ptr<UIBasePanels> Load(std::string_view resourcePath);
    /// Forgets the loaded assets (tests).
    static void Clear();

    /// A panel set of the asset's panels in list order (a repeated id throws DuplicateKeyError).
    std::shared_ptr<PanelSet> ToPanelSet() const;
    /// Hands the set to the control module as its base panels.
    void LoadBasePanels(bool showImmediately) const;
};

} // namespace Tolv::UISystem
