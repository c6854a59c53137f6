#pragma once
// The currency bar along the top: the level and gold counters shown by the record's flags, and
// the shop and settings buttons.

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "screens/records/CurrencyPanelProperties.h"
#include "ui_framework/frames/UIPanel.h"

class CurrencyPanel final : public Tolv::UISystem::UIPanel<CurrencyPanelProperties> {
public:
    Engine::Handle<Engine::SceneObject> level;
    Engine::Handle<Engine::SceneObject> gold;

    CurrencyPanel() = default;
    CurrencyPanel(const CurrencyPanel& other)
        : UIPanel(other)
        , level(other.level)
        , gold(other.gold) {}

    /// Shows the shop, as opened from a currency icon.
    void OpenShop();
    void OpenSettings();

    /// Whether every bit of `active` is set in `flags`.
    static bool IsEnabled(int flags, int active) { return (active & ~flags) == 0; }

    static void RegisterType();

protected:
    void OnPropertiesSet() override;
};
