/*
 * Fills an order's card and turns a tap or a slide onto it into a collection. Initialize picks the
 * customer, subscribes to the completion flag and reads name, reward, category and requirements
 * from the order. Completion changes come back through the two listener methods to UpdateStatus.
 * Collect puts CollectQuest on the order, which the quest systems act on, and Destroy
 * unsubscribes.
 */
#include "gameplay/order/QuestViewModel.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

std::uint32_t QuestViewModel::StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms. The text "a" gives 0xE40C292C.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Borrows the shared random generator: its state is saved, seeded from the id, and restored, so
// other draws are not disturbed. The upper bound of Range is exclusive, so 1 to 10 yields 1 to 9.
int QuestViewModel::CustomerFor(std::string_view orderId) {
    const Engine::Random::State saved = Engine::Random::GetState();
    Engine::Random::InitState(static_cast<int>(StableHash(orderId)));
    const int number = Engine::Random::Range(1, Constants::CUSTOMERS + 1);
    Engine::Random::SetState(saved);
    return number;
}

void QuestViewModel::Initialize(const std::any& argument) {
    QuestEntity* const* given = std::any_cast<QuestEntity*>(&argument);
    if (given == nullptr || *given == nullptr) {
        return;
    }
    QuestEntity& quest = **given;
    customerNumber = CustomerFor(quest.hasUniqueId() ? quest.uniqueId().id : std::string());
    customer = Engine::SpriteAtlas::FindSprite(Constants::CUSTOMER_SPRITE +
                                               std::to_string(customerNumber));
    OnPropertyChanged("Customer");
    // Must be set before UpdateStatus, which reads the completion flag through this handle and
    // reports false without it.
    order = &quest;
    UpdateStatus();
    quest.AddQuestCompletedListener(static_cast<IQuestCompletedListener*>(this));
    quest.AddQuestCompletedRemovedListener(static_cast<IQuestCompletedRemovedListener*>(this));
    name = quest.hasQuestInfo() ? quest.questInfo().name : std::string();
    OnPropertyChanged("Name");
    if (quest.hasQuestInfo() && !quest.questInfo().reward.empty()) {
        // Only the first entry of the reward is shown, whatever else the order pays.
        const auto& [currency, amount] = *quest.questInfo().reward.begin();
        reward = GameplayServices::TextFormat().FormatCurrency(currency, amount);
        const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(
            Contexts::sharedInstance().config(), currency);
        rewardSprite = entry != nullptr && entry->hasInfo()
                           ? Engine::SpriteAtlas::FindSprite(entry->info().image)
                           : nullptr;
        OnPropertyChanged("Reward");
        OnPropertyChanged("RewardSprite");
    }
    category = quest.hasQuestChain() ? quest.questChain().category : -1;
    OnPropertyChanged("Category");
    UpdateRequirementList(quest);
}

void QuestViewModel::Destroy() {
    // The handle gives null once the order is destroyed, and then there is nothing to unsubscribe
    // from.
    if (QuestEntity* quest = order.Get()) {
        if (quest->hasQuestCompletedListener()) {
            quest->RemoveQuestCompletedListener(static_cast<IQuestCompletedListener*>(this));
        }
        if (quest->hasQuestCompletedRemovedListener()) {
            quest->RemoveQuestCompletedRemovedListener(
                static_cast<IQuestCompletedRemovedListener*>(this));
        }
    }
    order.Reset();
}

void QuestViewModel::OnQuestCompleted(QuestEntity& /*entity*/) {
    UpdateStatus();
}

void QuestViewModel::OnQuestCompletedRemoved(QuestEntity& /*entity*/) {
    UpdateStatus();
}

void QuestViewModel::UpdateStatus() {
    const QuestEntity* quest = order.Get();
    isCompleted = quest != nullptr && quest->isQuestCompleted();
    OnPropertyChanged("IsCompleted");
}

void QuestViewModel::UpdateRequirementList(QuestEntity& quest) {
    requirements.clear();
    if (quest.hasCurrencyQuest()) {
        for (const auto& [currency, amount] : quest.currencyQuest().currencies) {
            if (amount > 0) {
                // Each pair becomes the argument of OrderRequirementViewModel::Initialize. The
                // pointer is a plain one, usable only while the order lives.
                requirements.emplace_back(&quest, currency);
            }
        }
    }
    OnPropertyChanged("Requirements");
}

void QuestViewModel::Collect() {
    QuestEntity* quest = order.Get();
    // CollectQuest stays on the order until the systems have run, so testing for it stops a second
    // tap or slide from adding it twice.
    if (quest == nullptr || !quest->isQuestCompleted() || quest->hasCollectQuest()) {
        return;
    }
    const Engine::SceneObject* point = collectPoint.Get();
    const Engine::Vector3 world =
        (point != nullptr ? *point : GetSceneObject()).GetTransform().Position();
    const Engine::Camera* camera = GameplayServices::UICamera();
    // Without a UI camera the flight starts at viewport point (0, 0), and the order is collected
    // all the same.
    const Engine::Vector3 viewport =
        camera != nullptr ? camera->WorldToViewportPoint(world) : Engine::Vector3{};
    quest->AddCollectQuest({viewport.x, viewport.y});
}

void QuestViewModel::OnPointerEnter(Engine::Ui::PointerEventData& /*data*/) {
    Collect();
}
