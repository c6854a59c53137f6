#pragma once
// The orders panel: the castle's level and health, and one card per open town order, sorted by
// chain category and then by creation. Cards slide in and out; a card leaves the list only once
// its slide-out has run. While shown it follows orders added and removed and the castle.

#include <map>
#include <memory>
#include <string>

#include "data_model/generated/listeners/IAnyActiveTownQuestListener.h"
#include "data_model/generated/listeners/IAnyActiveTownQuestRemovedListener.h"
#include "data_model/generated/listeners/ICastleLevelListener.h"
#include "data_model/generated/listeners/ICastleProgressionListener.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/scene/Handle.h"
#include "framework/lists/ListController.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/frames/UIPanel.h"

class QuestsPanel final : public Tolv::UISystem::UIPanel<>,
                          public DataModel::IAnyActiveTownQuestListener,
                          public DataModel::IAnyActiveTownQuestRemovedListener,
                          public DataModel::ICastleLevelListener,
                          public DataModel::ICastleProgressionListener {
public:
    using ListController = Tolv::Framework::Utils::ListController;

    /// Scene data: the pooled list of cards (template 0 is the card).
    Engine::Handle<ListController> listController;

    QuestsPanel();
    QuestsPanel(const QuestsPanel& other);
    ~QuestsPanel() override;

    double CastleLevel() const { return castleLevel; }
    double MaxHealth() const { return maxHealth; }
    double CurrentHealth() const { return currentHealth; }
    std::string CurrentHealthFormatted() const { return currentHealthFormatted; }
    std::string MaxHealthFormatted() const { return maxHealthFormatted; }
    DataModel::QuestEntity* CurrentProgressionQuest() const { return progressionQuest.Get(); }
    /// The number of cards listed (slid-out cards still leaving excluded).
    std::size_t CardCount() const { return questMap.size(); }

    void OnAnyActiveTownQuest(DataModel::QuestEntity& quest) override;
    void OnAnyActiveTownQuestRemoved(DataModel::QuestEntity& quest) override;
    void OnCastleLevel(DataModel::MetaEntity& entity, int level) override;
    void OnCastleProgression(DataModel::MetaEntity& entity, int damaged) override;
    void UpdateCastle();
    void CreateInitialList();

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(QuestsPanel, UIPanel, TOLV_VIEW_MODEL_PROPERTY(CastleLevel),
                               TOLV_VIEW_MODEL_PROPERTY(MaxHealth),
                               TOLV_VIEW_MODEL_PROPERTY(CurrentHealth),
                               TOLV_VIEW_MODEL_PROPERTY(CurrentHealthFormatted),
                               TOLV_VIEW_MODEL_PROPERTY(MaxHealthFormatted),
                               TOLV_VIEW_MODEL_PROPERTY(CurrentProgressionQuest))

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    void AddCard(DataModel::QuestEntity& order);
    void SortCards();
    void ClearCards();

    double castleLevel = 0;
    double maxHealth = 0;
    double currentHealth = 0;
    std::string currentHealthFormatted;
    std::string maxHealthFormatted;
    Engine::Ecs::EntityHandle<DataModel::QuestEntity> progressionQuest;
    std::map<int, ListController::ListElementHandle*> questMap;
    Engine::Ecs::EntityHandle<DataModel::QuestEntity> listener;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> castle;
    // Lives as long as the panel: a slide-out that ends after the panel is gone does nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
