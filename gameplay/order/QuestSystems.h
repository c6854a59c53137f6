#pragma once
// The orders of the town, last in the Town group, in this order:
//
//   CollectCurrencyQuestSystem    a collected order spends its requirements - only when every one
//                                 can still be afforded; otherwise the collection is dropped
//                                 (CollectQuest removed) and nothing is spent or paid
//   CollectQuestSystem            pays the reward ("xp" not while the level is maxed) with flying
//                                 coins, counts the order, tells the tutorial and analytics
//   CurrencyQuestSystem           follows the owned amounts of every active order's currencies and
//                                 flags it QuestCompleted while all are owned
//   StartNextQuestInChainSystem   a chained quest opens the next one of its category, or ends the
//                                 chain
//   DestroyCollectedQuestSystem   destroys a collected order that is not chained
//   CurrencyQuestGeneratorSystem  tops the open orders up to four with requests
//   CreateCurrencyQuestSystem     turns the requests into orders, in the same pass

#include <memory>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/systems/Feature.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/MultiReactiveSystem.h"
#include "engine/ecs/ReactiveSystem.h"

class CollectCurrencyQuestSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::QuestEntity> {
public:
    explicit CollectCurrencyQuestSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::QuestEntity& entity) override;
    void React(std::vector<DataModel::QuestEntity*>& entities) override;

private:
    DataModel::MetaContext& metaContext;
};

class CollectQuestSystem final : public Engine::Ecs::ReactiveSystem<DataModel::QuestEntity> {
public:
    class Constants {
    public:
        static constexpr const char* XP = "xp";
        static constexpr const char* ORDER_TYPE = "normal";
    };

    explicit CollectQuestSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::QuestEntity& entity) override;
    void React(std::vector<DataModel::QuestEntity*>& entities) override;

private:
    DataModel::MetaContext& metaContext;
};

class CurrencyQuestSystem final : public Engine::Ecs::MultiReactiveSystem<Engine::Ecs::Entity>,
                                  public Engine::Ecs::IInitializeSystem {
public:
    explicit CurrencyQuestSystem(DataModel::Contexts& contexts);

    void Initialize() override;

protected:
    void React(std::vector<Engine::Ecs::Entity*>& entities) override;

private:
    DataModel::MetaContext& metaContext;
    DataModel::QuestContext& questContext;
    Engine::Ecs::Group<DataModel::QuestEntity>* activeOrders = nullptr;
    std::vector<DataModel::QuestEntity*> snapshot;
};

class StartNextQuestInChainSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::QuestEntity> {
public:
    explicit StartNextQuestInChainSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::QuestEntity& entity) override;
    void React(std::vector<DataModel::QuestEntity*>& entities) override;

private:
    DataModel::QuestContext& questContext;
};

class DestroyCollectedQuestSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::QuestEntity> {
public:
    explicit DestroyCollectedQuestSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::QuestEntity& entity) override;
    void React(std::vector<DataModel::QuestEntity*>& entities) override;
};

class CurrencyQuestGeneratorSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::QuestEntity>,
      public Engine::Ecs::IInitializeSystem {
public:
    explicit CurrencyQuestGeneratorSystem(DataModel::Contexts& contexts);

    void Initialize() override;

protected:
    bool Filter(DataModel::QuestEntity& entity) override;
    void React(std::vector<DataModel::QuestEntity*>& entities) override;

private:
    DataModel::QuestContext& questContext;
    Engine::Ecs::Group<DataModel::QuestEntity>* orders = nullptr;
};

class QuestSystems final : public DataModel::Feature {
public:
    explicit QuestSystems(DataModel::Contexts& contexts);
};
