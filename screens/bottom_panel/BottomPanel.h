#pragma once
// The bottom bar: the unit upgrade, shop and warehouse buttons and a badge that tells whether an
// owned unit can be upgraded now. While shown it re-evaluates the badge on every change of gold,
// of a scroll currency and of any unit's level.

#include <string>
#include <vector>

#include "data_model/generated/listeners/IAnyUnitLevelListener.h"
#include "data_model/generated/listeners/ICurrencyListener.h"
#include "engine/ecs/EntityHandle.h"
#include "screens/records/BottomPanelProperties.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/frames/UIPanel.h"

class BottomPanel final : public Tolv::UISystem::UIPanel<BottomPanelProperties>,
                          public DataModel::ICurrencyListener,
                          public DataModel::IAnyUnitLevelListener {
public:
    class Constants {
    public:
        static constexpr const char* SCROLL_TAG = "scroll_currency";
        static constexpr const char* GOLD = "gold";
    };

    BottomPanel() = default;
    BottomPanel(const BottomPanel& other) : UIPanel(other) {}

    bool HasUpgradable() const { return hasUpgradable; }

    void OpenUnitUpgradePopup();
    void OpenShopPopup();
    void OpenWarehousePopup();
    void OnCurrency(DataModel::MetaEntity& entity, double amount) override;
    void OnAnyUnitLevel(DataModel::MetaEntity& entity, int level) override;
    /// Evaluates the badge and announces it.
    void CurrencyUpdated();

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(BottomPanel, UIPanel, TOLV_VIEW_MODEL_PROPERTY(HasUpgradable))

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    std::vector<std::string> ListenedCurrencies() const;

    bool hasUpgradable = false;
    std::vector<std::string> scrollIds;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> metaListener;
};
