#pragma once
// An order's card: its customer picture (one of nine, the same for an order throughout a run:
// drawn from a source seeded with a stable hash of the order's id), name, first reward, chain
// category, completion, and the rows of its non-zero requirements. Collect (the card's button,
// or a finger sliding onto the card) asks once to collect a completed order, with the viewport
// point where the reward's coins start.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data_model/generated/listeners/IQuestCompletedListener.h"
#include "data_model/generated/listeners/IQuestCompletedRemovedListener.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class QuestViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                             public DataModel::IQuestCompletedListener,
                             public DataModel::IQuestCompletedRemovedListener,
                             public Engine::Ui::IPointerEnterHandler {
public:
    using Requirement = std::pair<DataModel::QuestEntity*, std::string>;

    class Constants {
    public:
        static constexpr const char* CUSTOMER_SPRITE = "Customers#Customer";
        static constexpr int CUSTOMERS = 9;
    };

    // Set in the card's layout: where the reward's coins start (the card itself when unset).
    Engine::Handle<Engine::SceneObject> collectPoint;

    std::shared_ptr<Engine::Sprite> Customer() const { return customer; }
    std::string Name() const { return name; }
    bool IsCompleted() const { return isCompleted; }
    std::string Reward() const { return reward; }
    std::shared_ptr<Engine::Sprite> RewardSprite() const { return rewardSprite; }
    int Category() const { return category; }
    const std::vector<Requirement>& Requirements() const { return requirements; }
    int CustomerNumber() const { return customerNumber; }

    void Initialize(const std::any& argument) override;
    void Destroy() override;
    void OnQuestCompleted(DataModel::QuestEntity& entity) override;
    void OnQuestCompletedRemoved(DataModel::QuestEntity& entity) override;
    void Collect();
    // A pointer entering the card (a finger sliding onto it) collects as the button does.
    void OnPointerEnter(Engine::Ui::PointerEventData& data) override;
    void UpdateRequirementList(DataModel::QuestEntity& quest);

    // The picture number (1 to 9) of an order id.
    static int CustomerFor(std::string_view orderId);
    // A hash of a text that stays the same from run to run (FNV-1a, 32 bits).
    static std::uint32_t StableHash(std::string_view text);

    TOLV_VIEW_MODEL_PROPERTIES(QuestViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Customer),
                               TOLV_VIEW_MODEL_PROPERTY(Name),
                               TOLV_VIEW_MODEL_PROPERTY(IsCompleted),
                               TOLV_VIEW_MODEL_PROPERTY(Reward),
                               TOLV_VIEW_MODEL_PROPERTY(RewardSprite),
                               TOLV_VIEW_MODEL_PROPERTY(Category),
                               TOLV_VIEW_MODEL_PROPERTY(Requirements))

private:
    void UpdateStatus();

    std::shared_ptr<Engine::Sprite> customer;
    std::string name;
    bool isCompleted = false;
    std::string reward;
    std::shared_ptr<Engine::Sprite> rewardSprite;
    int category = -1;
    std::vector<Requirement> requirements;
    int customerNumber = 0;
    Engine::Ecs::EntityHandle<DataModel::QuestEntity> order;
};
