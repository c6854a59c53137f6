/*
 * Reads panel sets from JSON resources, keeps them by path, and turns them into the base panels of
 * the control module. The records are shared all the way: asset, panel set and shown panel use the
 * same objects, so a change to one shows in later uses of the asset.
 */
#include "ui_framework/layers/UIBasePanels.h"

#include <map>
#include <string>

#include "engine/records/JsonReadError.h"
#include "engine/records/JsonResource.h"
#include "framework/debug/Dbg.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

namespace {

// The transparent comparator lets Load search by string_view without building a string.
std::map<std::string, std::shared_ptr<UIBasePanels>, std::less<>>& Loaded() {
    static std::map<std::string, std::shared_ptr<UIBasePanels>, std::less<>> loaded;
    return loaded;
}

} // namespace

std::shared_ptr<UIBasePanels> UIBasePanels::Load(std::string_view resourcePath) {
    if (const auto found = Loaded().find(resourcePath); found != Loaded().end()) {
        return found->second;
    }
    const std::optional<Engine::Json> json = Engine::LoadJsonResource(resourcePath);
    // Failures are not kept, so a later Load of the same path tries again.
    if (!json) {
        Framework::Utils::Dbg::LogError("No panel set at " + std::string(resourcePath));
        return nullptr;
    }
    auto asset = std::make_shared<UIBasePanels>();
    try {
        Engine::FromJson(*json, *asset);
    } catch (const std::exception& error) {
        Framework::Utils::Dbg::LogError("The panel set at " + std::string(resourcePath) +
                                        " does not read: " + error.what());
        return nullptr;
    }
    Loaded().emplace(std::string(resourcePath), asset);
    return asset;
}

void UIBasePanels::Clear() {
    // Callers that still hold an asset keep it alive; the next Load of its path reads a new one.
    Loaded().clear();
}

std::shared_ptr<PanelSet> UIBasePanels::ToPanelSet() const {
    auto set = std::make_shared<PanelSet>();
    for (const OverriddenPanelData& item : panels) {
        // An item without properties gives an updater that returns null, so its panel is shown
        // with no record rather than with its default one.
        set->Add(item.id, PanelSet::Fixed(item.properties));
    }
    return set;
}

void UIBasePanels::LoadBasePanels(bool showImmediately) const {
    // Built before the module is looked up, so a repeated id throws even when there is no control
    // module.
    std::shared_ptr<PanelSet> set = ToPanelSet();
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
        control->SetBasePanels(std::move(set), showImmediately);
    }
}

} // namespace Tolv::UISystem
