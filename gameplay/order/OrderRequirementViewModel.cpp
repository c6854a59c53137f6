/*
 * Keeps one requirement row of an order in step with the player's currencies. Initialize takes the
 * order and the currency id, fills the row through UpdateProgression and subscribes to currency
 * changes by way of a meta entity created just for that. OnAnyCurrency then finds the order again
 * by its id and recomputes the amounts. Destroy clears the row's amounts and destroys the
 * subscribing entity.
 */
#include "gameplay/order/OrderRequirementViewModel.h"

#include <utility>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/render/SpriteAtlas.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

void OrderRequirementViewModel::Initialize(const std::any& argument) {
    const auto* given = std::any_cast<QuestViewModel::Requirement>(&argument);
    // The pointer form of any_cast gives null for an argument of another type instead of throwing.
    // An order without a unique id is refused too, because OnAnyCurrency could not find it again.
    if (given == nullptr || given->first == nullptr || !given->first->hasUniqueId()) {
        return;
    }
    QuestEntity& order = *given->first;
    Contexts& contexts = Contexts::sharedInstance();
    objectId = given->second;
    uniqueId = order.uniqueId().id;
    const ConfigEntity* entry =
        ContextsExtensions::GetEntityWithUniqueId(contexts.config(), objectId);
    sprite = entry != nullptr && entry->hasInfo()
                 ? Engine::SpriteAtlas::FindSprite(entry->info().image)
                 : nullptr;
    // Needs objectId, which selects both the owned and the asked amount, so it must already be
    // set.
    UpdateProgression(order);
    OnPropertyChanged("ObjectId");
    OnPropertyChanged("Sprite");
    MetaEntity* subscriber = contexts.meta().CreateEntity();
    subscriber->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    listener = subscriber;
}

void OrderRequirementViewModel::OnAnyCurrency(MetaEntity& /*entity*/, double /*amount*/) {
    // The order can be destroyed between two currency changes, so only its id is kept; when it is
    // gone the row stays as it was.
    if (QuestEntity* order = ContextsExtensions::GetEntityWithUniqueId(
            Contexts::sharedInstance().quest(), uniqueId)) {
        UpdateProgression(*order);
    }
}

void OrderRequirementViewModel::UpdateProgression(QuestEntity& order) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    currentAmount = ContextsExtensions::GetEntityWithUniqueId(meta, objectId) != nullptr
                        ? CurrencyExtensions::GetCurrency(meta, objectId)
                        : 0.0;
    requiredAmount = 0.0;
    if (order.hasCurrencyQuest()) {
        const auto& wanted = order.currencyQuest().currencies;
        if (const auto found = wanted.find(objectId); found != wanted.end()) {
            requiredAmount = found->second;
        }
    }
    currentAmountFormatted = GameplayServices::TextFormat().FormatNumber(currentAmount);
    requiredAmountFormatted = GameplayServices::TextFormat().FormatNumber(requiredAmount);
    // With 20 asked, 25 owned gives true and 15 gives false. A currency the order does not list
    // asks 0.
    canComplete = currentAmount >= requiredAmount;
    for (const char* property : {"CurrentAmount", "RequiredAmount", "CurrentAmountFormatted",
                                 "RequiredAmountFormatted", "CanComplete"}) {
        OnPropertyChanged(property);
    }
}

void OrderRequirementViewModel::Destroy() {
    canComplete = false;
    currentAmount = 0.0;
    requiredAmount = 0.0;
    objectId.clear();
    for (const char* property : {"ObjectId", "CurrentAmount", "RequiredAmount", "CanComplete"}) {
        OnPropertyChanged(property);
    }
    uniqueId.clear();
    if (MetaEntity* subscriber = listener.Get()) {
        subscriber->Destroy();
    }
    listener.Reset();
}
