#pragma once
// A unit kind's card in the upgrade and warehouse popups: its name and product picture, whether
// the player owns it (and from which level it unlocks), its level, whether it is at its top level,
// the price of the next level and whether the player can pay it. Upgrade (the card's button) asks
// the unit upgrade system to raise the kind.

#include <any>
#include <memory>
#include <string>

#include "data_model/generated/components/UnitConfigComponent.h"
#include "data_model/generated/listeners/IAnyUnitLevelListener.h"
#include "data_model/generated/listeners/ICurrencyListener.h"
#include "data_model/generated/listeners/IUnitLevelListener.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/render/Sprite.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class UnitViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                            public DataModel::IUnitLevelListener,
                            public DataModel::IAnyUnitLevelListener,
                            public DataModel::ICurrencyListener {
public:
    bool IsUnlocked() const { return isUnlocked; }
    int UnlockLevel() const { return unlockLevel; }
    std::string Name() const { return name; }
    std::string ID() const { return unitId; }
    int Level() const { return level; }
    std::shared_ptr<Engine::Sprite> ProductSprite() const { return productSprite; }
    bool IsMaxed() const { return isMaxed; }
    std::string UpgradeCost() const { return upgradeCost; }
    bool CanUpgrade() const { return canUpgrade; }

    // Takes the unit kind's id (a std::string); any other argument leaves the card untouched.
    void Initialize(const std::any& argument) override;
    void Destroy() override;
    void OnCurrency(DataModel::MetaEntity& entity, double amount) override;
    void OnUnitLevel(DataModel::MetaEntity& entity, int unitLevel) override;
    void OnAnyUnitLevel(DataModel::MetaEntity& entity, int unitLevel) override;
    void Upgrade();

    TOLV_VIEW_MODEL_PROPERTIES(UnitViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(IsUnlocked),
                               TOLV_VIEW_MODEL_PROPERTY(UnlockLevel),
                               TOLV_VIEW_MODEL_PROPERTY(Name), TOLV_VIEW_MODEL_PROPERTY(ID),
                               TOLV_VIEW_MODEL_PROPERTY(Level),
                               TOLV_VIEW_MODEL_PROPERTY(ProductSprite),
                               TOLV_VIEW_MODEL_PROPERTY(IsMaxed),
                               TOLV_VIEW_MODEL_PROPERTY(UpgradeCost),
                               TOLV_VIEW_MODEL_PROPERTY(CanUpgrade))

private:
    void UpdateLevel();
    void UpdateStatus();
    DataModel::MetaEntity* Owned() const;
    const DataModel::UnitConfigComponent* Config() const;
    double CurrentCost() const;

    bool isUnlocked = false;
    int unlockLevel = 0;
    std::string name;
    std::string unitId;
    int level = 0;
    std::shared_ptr<Engine::Sprite> productSprite;
    bool isMaxed = false;
    std::string upgradeCost;
    bool canUpgrade = false;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> owned;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> costCurrency;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> listener;
};
