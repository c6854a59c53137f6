/*
 * Fills requested Quest entities with a currency order and its reward. React passes each live
 * request to GenerateOrder, which draws the number of currencies, gathers weighted candidates,
 * draws requirements from them and prices the result. The candidates map is shared state:
 * FillPossibleBoardObjectsBuffers rebuilds it and FillRequirements consumes it, so they must run
 * in that order for each order. Level data comes from the meta context, and unit and currency data
 * from the config context.
 */
#include "gameplay/order/CreateCurrencyQuestSystem.h"

#include <algorithm>
#include <cmath>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/random/Guid.h"
#include "engine/random/Random.h"
#include "framework/debug/Dbg.h"
#include "framework/random_helpers/RandomUtils.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::RandomUtils;

CreateCurrencyQuestSystem::CreateCurrencyQuestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest(), {QuestMatcher::CreateCurrencyQuest().Added()})
    , questContext(contexts.quest())
    , metaContext(contexts.meta())
    , configContext(contexts.config()) {
}

bool CreateCurrencyQuestSystem::Filter(QuestEntity& /*entity*/) {
    return true;
}

void CreateCurrencyQuestSystem::React(std::vector<QuestEntity*>& entities) {
    for (QuestEntity* request : entities) {
        // A collected request may have been destroyed before this system reacts.
        if (!request->IsEnabled()) {
            continue;
        }
        // Orders are finished one by one, so a later request in the same batch already counts the
        // earlier ones when it weighs currencies.
        GenerateOrder(*request);
        request->isCreateCurrencyQuest(false);
    }
}

bool CreateCurrencyQuestSystem::GenerateOrder(QuestEntity& questEntity) {
    const PlayerLevelConfigData& row = PlayerLevelExtensions::GetCurrentLevelData(metaContext);
    // The + 1 makes the upper limit itself drawable: limits 2 and 3 call Range(2, 4), giving 2 or
    // 3. An orderMaxType below orderMinType is raised to it, so the draw yields orderMinType.
    const int kinds =
        Engine::Random::Range(row.orderMinType, std::max(row.orderMinType, row.orderMaxType) + 1);
    FillPossibleBoardObjectsBuffers(kinds);
    // This test comes before any component is added, which is what keeps a failed request blank.
    if (candidates.empty()) {
        return false;
    }
    const Amounts requirements = FillRequirements(kinds);
    const Amounts reward = GetOrderRewards(requirements);
    questEntity.AddCurrencyQuest(requirements);
    questEntity.AddQuest({});
    questEntity.AddUniqueId(Engine::Guid::NewGuidText());
    questEntity.AddQuestInfo(Constants::QUEST_TYPE, Constants::QUEST_NAME, reward);
    questEntity.isOrder(true);
    questEntity.isActiveTownQuest(true);
    return true;
}

void CreateCurrencyQuestSystem::FillPossibleBoardObjectsBuffers(int amount) {
    candidates.clear();
    produced.clear();
    unlocked.clear();
    PlayerLevelExtensions::GetUnlockedUnitIds(metaContext, unlocked);
    for (const std::string& unitId : unlocked) {
        const ConfigEntity* entry =
            ContextsExtensions::GetEntityWithUniqueId(configContext, unitId);
        // Unlocked ids without a unit config are skipped and contribute no currency.
        if (entry == nullptr || !entry->hasUnitConfig()) {
            continue;
        }
        const std::string& currency = entry->unitConfig().producedCurrencyId;
        // Several units may produce the same currency; listing it once keeps the counts and the
        // size limit below per currency.
        if (std::find(produced.begin(), produced.end(), currency) == produced.end()) {
            produced.push_back(currency);
        }
    }

    // How many orders ask for each produced currency.
    std::vector<int> asked(produced.size(), 0);
    // asked runs parallel to produced: asked[i] counts the orders that want produced[i], whatever
    // amount they want.
    for (QuestEntity* order : questContext.GetGroup(QuestMatcher::Order()).GetEntities()) {
        if (!order->hasCurrencyQuest()) {
            continue;
        }
        for (std::size_t i = 0; i < produced.size(); ++i) {
            const Amounts& wanted = order->currencyQuest().currencies;
            asked[i] += wanted.find(produced[i]) != wanted.end() ? 1 : 0;
        }
    }
    const int most = asked.empty() ? 0 : *std::max_element(asked.begin(), asked.end());
    // A negative amount is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. Limiting by produced.size() stops the tiers from chasing more candidates than exist.
    const std::size_t enough =
        std::min(static_cast<std::size_t>(std::max(amount, 0)), produced.size());

    // Suppose A, B and C are asked for 0, 1 and 3 times, so most is 3. For an amount of 2, the
    // first tier adds A with weight 4, the second adds B with weight 3, and filling stops. For an
    // amount of 3, the last tier also adds C with weight 1. A tier is always added whole, so there
    // may be more candidates than the amount.
    const auto tier = [&](auto&& takes) {
        for (std::size_t i = 0; i < produced.size(); ++i) {
            if (candidates.find(produced[i]) == candidates.end() && takes(asked[i])) {
                candidates.emplace(produced[i], static_cast<float>(most - asked[i] + 1));
            }
        }
    };
    tier([](int c) { return c == 0; });
    if (candidates.size() >= enough) {
        return;
    }
    tier([most](int c) { return c > 0 && c < most; });
    if (candidates.size() >= enough) {
        return;
    }
    tier([](int /*c*/) { return true; });
}

// Needs candidates filled beforehand. The result is shorter than amount when they run out.
CreateCurrencyQuestSystem::Amounts CreateCurrencyQuestSystem::FillRequirements(int amount) {
    const PlayerLevelConfigData& row = PlayerLevelExtensions::GetCurrentLevelData(metaContext);
    Amounts requirements;
    for (int i = 0; i < amount && !candidates.empty(); ++i) {
        const std::optional<std::string> currency = RandomUtils::GetWeightedRandom(candidates);
        if (!currency) {
            break;
        }
        // Removing the drawn currency keeps the requirements distinct and lets the next draw weigh
        // only the rest.
        candidates.erase(*currency);
        const float drawn = Engine::Random::Range(row.orderMinAmount, row.orderMaxAmount);
        // The fraction is dropped, not rounded: 7.9 becomes 7.
        requirements.emplace(*currency, std::trunc(static_cast<double>(drawn)));
    }
    return requirements;
}

CreateCurrencyQuestSystem::Amounts
CreateCurrencyQuestSystem::GetOrderRewards(const Amounts& requirements) {
    double gold = 0.0;
    double xp = 0.0;
    for (const auto& [currency, amount] : requirements) {
        const ConfigEntity* entry =
            ContextsExtensions::GetEntityWithUniqueId(configContext, currency);
        if (entry == nullptr || !entry->hasCollectibleCurrencyConfig()) {
            Dbg::LogWarning("Currency " + currency +
                            " has no CollectibleCurrencyConfig; it pays nothing in orders");
            continue;
        }
        // Rewards add up over the currencies: 10 of one with goldReward 2 and 5 of another with
        // goldReward 3 pay 20 + 15 = 35 gold.
        gold += entry->collectibleCurrencyConfig().goldReward * amount;
        xp += entry->collectibleCurrencyConfig().xpReward * amount;
    }
    Amounts reward;
    // Both entries are present even when their sum is 0.
    reward.emplace(Constants::GOLD, gold);
    reward.emplace(Constants::XP, xp);
    return reward;
}
