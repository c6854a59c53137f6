#pragma once
// One requirement row of an order's card: the currency, its picture, the amount owned out of the
// amount asked, and whether it is met; it follows every currency change while shown.

#include <any>
#include <memory>
#include <string>

#include "data_model/generated/Quest/QuestEntity.h"
#include "data_model/generated/listeners/IAnyCurrencyListener.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/render/Sprite.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class OrderRequirementViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                                        public DataModel::IAnyCurrencyListener {
public:
    std::string ObjectId() const { return objectId; }
    std::shared_ptr<Engine::Sprite> Sprite() const { return sprite; }
    double CurrentAmount() const { return currentAmount; }
    double RequiredAmount() const { return requiredAmount; }
    std::string CurrentAmountFormatted() const { return currentAmountFormatted; }
    std::string RequiredAmountFormatted() const { return requiredAmountFormatted; }
    bool CanComplete() const { return canComplete; }

    // Takes a pair (order, currency id), as the card's requirement list holds them.
    void Initialize(const std::any& argument) override;
    void Destroy() override;
    void OnAnyCurrency(DataModel::MetaEntity& entity, double amount) override;
    void UpdateProgression(DataModel::QuestEntity& order);

    TOLV_VIEW_MODEL_PROPERTIES(OrderRequirementViewModel, ViewModelBase,
                               TOLV_VIEW_MODEL_PROPERTY(ObjectId), TOLV_VIEW_MODEL_PROPERTY(Sprite),
                               TOLV_VIEW_MODEL_PROPERTY(CurrentAmount),
                               TOLV_VIEW_MODEL_PROPERTY(RequiredAmount),
                               TOLV_VIEW_MODEL_PROPERTY(CurrentAmountFormatted),
                               TOLV_VIEW_MODEL_PROPERTY(RequiredAmountFormatted),
                               TOLV_VIEW_MODEL_PROPERTY(CanComplete))

private:
    std::string objectId;
    std::shared_ptr<Engine::Sprite> sprite;
    double currentAmount = 0.0;
    double requiredAmount = 0.0;
    std::string currentAmountFormatted;
    std::string requiredAmountFormatted;
    bool canComplete = false;
    std::string uniqueId;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> listener;
};
