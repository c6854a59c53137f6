/*
 * Carries a collected order from payment to replacement. The CollectQuest component set on an
 * order triggers these systems, which spend its requirements, pay its reward, move its chain on or
 * destroy it, and ask for new orders. They share no state but the quest and meta contexts, so each
 * sees what the earlier ones changed, and the order in which QuestSystems adds them matters.
 * CurrencyQuestSystem stands apart: it reacts to currency and requirement changes and sets the
 * completion flag that lets an order be collected.
 */
#include "gameplay/order/QuestSystems.h"

#include "data_model/generated/ContextsExtensions.h"
#include "framework/debug/Dbg.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/order/CreateCurrencyQuestSystem.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

namespace {

// Shared gate of the collecting systems, tested when each one runs. IsEnabled drops an entity
// destroyed since it was gathered, and hasCollectQuest drops an order whose collection
// CollectCurrencyQuestSystem has just cancelled.
bool IsCollected(const QuestEntity& entity) {
    return entity.IsEnabled() && entity.hasCollectQuest() && entity.hasQuest();
}

} // namespace

CollectCurrencyQuestSystem::CollectCurrencyQuestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest(), {QuestMatcher::AllOf({QuestMatcher::CollectQuest(),
                                                             QuestMatcher::CurrencyQuest()})
                                            .Added()})
    , metaContext(contexts.meta()) {
}

bool CollectCurrencyQuestSystem::Filter(QuestEntity& entity) {
    return IsCollected(entity) && entity.hasCurrencyQuest();
}

// Works in two passes per order, first checking every requirement and then spending, so a shortage
// in the last currency cannot leave the earlier ones spent. Orders are handled one after another:
// with 10 owned and two orders asking 6 each, the first leaves 4 and the second is dropped.
void CollectCurrencyQuestSystem::React(std::vector<QuestEntity*>& entities) {
    for (QuestEntity* order : entities) {
        const auto& requirements = order->currencyQuest().currencies;
        bool affordable = true;
        for (const auto& [currency, amount] : requirements) {
            if (ContextsExtensions::GetEntityWithUniqueId(metaContext, currency) == nullptr ||
                !CurrencyExtensions::CanAfford(metaContext, currency, amount)) {
                affordable = false;
                break;
            }
        }
        if (!affordable) {
            // Collecting into debt would pay for what the player does not have.
            Dbg::LogWarning("An order was collected before its requirements were owned; "
                            "nothing is spent or paid");
            // Besides keeping the later systems from paying this order, the removal lets its card
            // ask again, since QuestViewModel::Collect refuses while CollectQuest is present.
            order->RemoveCollectQuest();
            continue;
        }
        for (const auto& [currency, amount] : requirements) {
            CurrencyExtensions::SpendCurrency(metaContext, currency, amount);
        }
    }
}

CollectQuestSystem::CollectQuestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest(), {QuestMatcher::CollectQuest().Added()})
    , metaContext(contexts.meta()) {
}

// CurrencyQuest is not asked for here, so a collected quest without currency requirements is paid
// and counted as well.
bool CollectQuestSystem::Filter(QuestEntity& entity) {
    return IsCollected(entity);
}

void CollectQuestSystem::React(std::vector<QuestEntity*>& entities) {
    for (QuestEntity* order : entities) {
        // A quest without QuestInfo pays nothing, yet it is still counted and reported below.
        if (order->hasQuestInfo()) {
            const Engine::Vector2 from = order->collectQuest().position;
            for (const auto& [currency, amount] : order->questInfo().reward) {
                // Tested anew for each reward entry, and the level table is read only for XP,
                // because the comparison on the left fails first for other currencies.
                if (currency == Constants::XP && PlayerLevelExtensions::IsLevelMaxed(metaContext)) {
                    continue;
                }
                if (ContextsExtensions::GetEntityWithUniqueId(metaContext, currency) == nullptr) {
                    Dbg::LogWarning("An order's reward names the unknown currency " + currency);
                    continue;
                }
                CurrencyExtensions::AddCurrency(metaContext, currency, amount);
                // The amount is already added at this point, so the flight is only for show and a
                // missing service costs the player nothing.
                if (IFlyingObjects* flights = GameplayServices::FlyingObjects()) {
                    flights->CreateCurrencyFlyingObjects(from, currency, amount);
                }
            }
        }
        // A copy of the metrics is changed and written back whole, so the other values in it are
        // kept; the first order ever counted starts from default data.
        PlayerMetricsData metrics = metaContext.playerMetrics() != nullptr
                                        ? metaContext.playerMetrics()->data
                                        : PlayerMetricsData{};
        ++metrics.completedOrderAmount;
        if (metaContext.playerMetrics() != nullptr) {
            metaContext.ReplacePlayerMetrics(metrics);
        } else {
            metaContext.SetPlayerMetrics(metrics);
        }
        if (ITutorialService* tutorial = GameplayServices::Tutorial()) {
            tutorial->SendEvent(ITutorialService::Events::COMPLETED_ORDER);
        }
        if (IAnalyticsHandlerService* analytics = GameplayServices::AnalyticsHandler()) {
            analytics->SendOrderComplete(Constants::ORDER_TYPE);
        }
    }
}

namespace {

// Watches the owned amounts and the orders' requirements, so a new order is evaluated without
// waiting for a currency to change. The collectors are pushed one by one because a unique_ptr
// cannot be copied out of an initializer list.
std::vector<std::unique_ptr<Engine::Ecs::ICollector>> ProgressCollectors(Contexts& contexts) {
    std::vector<std::unique_ptr<Engine::Ecs::ICollector>> collectors;
    collectors.push_back(contexts.meta().CreateCollector(MetaMatcher::Currency()));
    collectors.push_back(contexts.quest().CreateCollector(QuestMatcher::CurrencyQuest()));
    return collectors;
}

} // namespace

CurrencyQuestSystem::CurrencyQuestSystem(Contexts& contexts)
    : MultiReactiveSystem(ProgressCollectors(contexts))
    , metaContext(contexts.meta())
    , questContext(contexts.quest()) {
}

void CurrencyQuestSystem::Initialize() {
    activeOrders = &questContext.GetGroup(
        QuestMatcher::AllOf({QuestMatcher::ActiveTownQuest(), QuestMatcher::CurrencyQuest()}));
}

// The triggering entities are ignored, since one currency may be wanted by several orders; every
// active order is recomputed instead.
void CurrencyQuestSystem::React(std::vector<Engine::Ecs::Entity*>& /*entities*/) {
    if (activeOrders == nullptr) {
        return;
    }
    // Iterates over a copy, because replacing components below may alter the group while it is
    // being walked.
    activeOrders->GetEntities(snapshot);
    for (QuestEntity* order : snapshot) {
        auto progression = order->hasQuest() ? order->quest().progression
                                             : Engine::OrderedMap<std::string, double>{};
        bool complete = true;
        // There is no early exit, as each currency must get its progression entry. With 5 and 3
        // asked and 5 and 2 owned, the entries become 5 and 2 and complete ends false.
        for (const auto& [currency, required] : order->currencyQuest().currencies) {
            const double owned =
                ContextsExtensions::GetEntityWithUniqueId(metaContext, currency) != nullptr
                    ? CurrencyExtensions::GetCurrency(metaContext, currency)
                    : 0.0;
            progression[currency] = owned;
            complete = complete && required <= owned;
        }
        order->ReplaceQuest(progression);
        // The flag is also taken away, for example when another order has spent the currency; the
        // card listens for both changes.
        order->isQuestCompleted(complete);
    }
    // Drops the pointers, since the orders may be destroyed before the next run, while the vector
    // can keep its storage.
    snapshot.clear();
}

StartNextQuestInChainSystem::StartNextQuestInChainSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest(), {QuestMatcher::CollectQuest().Added()})
    , questContext(contexts.quest()) {
}

// Together with the filter of DestroyCollectedQuestSystem this splits the collected quests:
// chained ones are handled here, the others there.
bool StartNextQuestInChainSystem::Filter(QuestEntity& entity) {
    return IsCollected(entity) && entity.hasQuestChain();
}

void StartNextQuestInChainSystem::React(std::vector<QuestEntity*>& entities) {
    for (QuestEntity* quest : entities) {
        // The finished quest is only deactivated and stays in the context until its whole chain
        // ends.
        quest->isActiveTownQuest(false);
        const int category = quest->questChain().category;
        // After index 2 the quest with index 3 of the same category is opened; if none has that
        // index, the chain counts as finished.
        QuestEntity* next = ContextsExtensions::GetEntityInQuestCategory(
            questContext, category, quest->questChain().index + 1);
        if (next != nullptr) {
            next->isActiveTownQuest(true);
            continue;
        }
        const auto& chain = ContextsExtensions::GetEntitiesWithQuestChain(questContext, category);
        // Copied first, because destroying a member can change the collection that chain refers
        // to.
        std::vector<QuestEntity*> members(chain.begin(), chain.end());
        for (QuestEntity* member : members) {
            member->Destroy();
        }
    }
}

DestroyCollectedQuestSystem::DestroyCollectedQuestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest(), {QuestMatcher::CollectQuest().Added()}) {
}

bool DestroyCollectedQuestSystem::Filter(QuestEntity& entity) {
    return IsCollected(entity) && !entity.hasQuestChain();
}

void DestroyCollectedQuestSystem::React(std::vector<QuestEntity*>& entities) {
    for (QuestEntity* quest : entities) {
        quest->Destroy();
    }
}

CurrencyQuestGeneratorSystem::CurrencyQuestGeneratorSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest(), {QuestMatcher::AllOf({QuestMatcher::CurrencyQuest(),
                                                             QuestMatcher::CollectQuest()})
                                            .Added()})
    , questContext(contexts.quest()) {
}

void CurrencyQuestGeneratorSystem::Initialize() {
    orders = &questContext.GetGroup(QuestMatcher::CurrencyQuest());
}

// Accepts everything, as the collected order may already be destroyed by now and React looks only
// at the number of orders left.
bool CurrencyQuestGeneratorSystem::Filter(QuestEntity& /*entity*/) {
    return true;
}

void CurrencyQuestGeneratorSystem::React(std::vector<QuestEntity*>& /*entities*/) {
    // The group holds every quest with CurrencyQuest, chained or inactive ones included. If three
    // of four are left after a collection, one request is made; a cancelled collection leaves four
    // and makes none.
    const int open = orders != nullptr ? static_cast<int>(orders->Count()) : 0;
    for (int i = open; i < ::Constants::Level::QUEST_AMOUNT; ++i) {
        questContext.CreateEntity()->isCreateCurrencyQuest(true);
    }
}

// Spending comes before paying so that an unaffordable order can still be cancelled. Destruction
// comes before generation, or the collected order would still be counted and no replacement
// requested.
QuestSystems::QuestSystems(Contexts& contexts) : Feature("QuestSystems") {
    Emplace<CollectCurrencyQuestSystem>(contexts);
    Emplace<CollectQuestSystem>(contexts);
    Emplace<CurrencyQuestSystem>(contexts);
    Emplace<StartNextQuestInChainSystem>(contexts);
    Emplace<DestroyCollectedQuestSystem>(contexts);
    Emplace<CurrencyQuestGeneratorSystem>(contexts);
    Emplace<CreateCurrencyQuestSystem>(contexts);
}
