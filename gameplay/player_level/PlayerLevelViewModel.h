/*
 * Declares a view model that is its own listener for two components: entity events write plain
 * fields, and the getters hand those fields to the binding. Until Initialize has run, the getters
 * return zeros and false. Destroy is its counterpart and has to run before the object goes away,
 * because the entities are given a pointer to it.
 */
#pragma once
// The level bar: the player's level, the xp owned out of the current row's requirement, and
// whether the owned xp is past it (until the level-up of the next pass).

#include <any>
#include <cstdint>

#include "data_model/generated/listeners/ICurrencyListener.h"
#include "data_model/generated/listeners/IPlayerLevelListener.h"
#include "engine/ecs/EntityHandle.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class PlayerLevelViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                                   public DataModel::IPlayerLevelListener,
                                   public DataModel::ICurrencyListener {
public:
    std::int64_t Level() const { return level; }
    double XpAmount() const { return xpAmount; }
    double MaxXpAmount() const { return maxXpAmount; }
    bool IsMaxedOut() const { return isMaxedOut; }

    void Initialize(const std::any& argument) override;
    void Destroy() override;
    void OnPlayerLevel(DataModel::MetaEntity& entity, std::int64_t currentLevel) override;
    void OnCurrency(DataModel::MetaEntity& entity, double amount) override;

    // The names listed here match the strings that the listener methods pass to OnPropertyChanged,
    // so a renamed property has to change in both places.
    TOLV_VIEW_MODEL_PROPERTIES(PlayerLevelViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Level),
                               TOLV_VIEW_MODEL_PROPERTY(XpAmount),
                               TOLV_VIEW_MODEL_PROPERTY(MaxXpAmount),
                               TOLV_VIEW_MODEL_PROPERTY(IsMaxedOut))

private:
    std::int64_t level = 0;
    double xpAmount = 0.0;
    double maxXpAmount = 0.0;
    // Worked out in OnCurrency from the two amounts above.
    bool isMaxedOut = false;
    // Both handles stay empty when Initialize finds no entity, and Destroy then skips that one.
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> levelEntity;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> xpEntity;
};
