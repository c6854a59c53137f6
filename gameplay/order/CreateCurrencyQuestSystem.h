#pragma once
// Turns order requests (blank Quest entities with CreateCurrencyQuest) into orders for the
// player's current level: k currencies (k drawn in the row's orderMinType..orderMaxType), picked
// by weight from the currencies the unlocked unit kinds produce, preferring those the open orders
// ask for least; each amount drawn in orderMinAmount..orderMaxAmount and truncated; the reward is
// gold and xp by the currencies' CollectibleCurrencyConfig. With no unit kind unlocked the request
// stays blank. The flag is cleared either way.
//
// Candidate tiers, with c(x) the number of orders asking for x and m the largest c(x):
//   1  every currency no order asks for, weight m + 1
//   2  (while fewer than min(k, s) candidates) every currency with 0 < c(x) < m, weight m - c + 1
//   3  (while still fewer) every remaining currency, weight m - c + 1
// where s is the number of distinct produced currencies.
//
// A required currency without CollectibleCurrencyConfig pays nothing, with a log line.

#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"
#include "engine/records/OrderedMap.h"

class CreateCurrencyQuestSystem final : public Engine::Ecs::ReactiveSystem<DataModel::QuestEntity> {
public:
    using Amounts = Engine::OrderedMap<std::string, double>;

    class Constants {
    public:
        static constexpr const char* QUEST_TYPE = "CurrencyQuest";
        static constexpr const char* QUEST_NAME = "Collect";
        static constexpr const char* GOLD = "gold";
        static constexpr const char* XP = "xp";
    };

    explicit CreateCurrencyQuestSystem(DataModel::Contexts& contexts);

    // Makes the request an order; false (the entity untouched) when there is no candidate.
    bool GenerateOrder(DataModel::QuestEntity& questEntity);
    // Fills the candidate map for an order of `amount` currencies.
    void FillPossibleBoardObjectsBuffers(int amount);
    // Up to `amount` requirements drawn from the candidates (which it empties as it draws).
    Amounts FillRequirements(int amount);
    // {"gold": ..., "xp": ...} for the requirements.
    Amounts GetOrderRewards(const Amounts& requirements);

    const Engine::OrderedMap<std::string, float>& Candidates() const { return candidates; }

protected:
    bool Filter(DataModel::QuestEntity& entity) override;
    void React(std::vector<DataModel::QuestEntity*>& entities) override;

private:
    DataModel::QuestContext& questContext;
    DataModel::MetaContext& metaContext;
    DataModel::ConfigContext& configContext;
    Engine::OrderedMap<std::string, float> candidates;
    std::vector<std::string> produced;
    std::vector<std::string> unlocked;
};
