/*
 * Turns a reward into a row's texts and sprite and, for a currency, into coins held by the flying
 * object module. Initialize copies the reward and has CreateCoins fill its coin list; later
 * Collect sends those coins off or Destroy withdraws them. That list, inside rewardData, is what
 * links the steps: while it is absent, Collect and Destroy do nothing.
 */
#include "screens/reward/RewardViewModel.h"

#include <cmath>
#include <functional>

#include "data_model/generated/Contexts.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "screens/helpers/SpriteLoader.h"
#include "screens/helpers/UIHelper.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UICameraModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIManager;

// An amount of 2.3 gives 3 coins, 0.4 gives 1 and 250 gives 20.
int RewardViewModel::CoinCount(double rewardAmount) {
    const float n = std::min(static_cast<float>(rewardAmount), Constants::MAX_COINS);
    // Infinity would come out of the minimum as 20, so the finite test is what refuses it.
    if (!std::isfinite(rewardAmount) || !(n > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::ceil(n));
}

void RewardViewModel::Initialize(const std::any& argument) {
    const auto* given = std::any_cast<Argument>(&argument);
    // An argument of another type or an empty id keeps the row's previous values and announces
    // nothing.
    if (given == nullptr || given->first.empty()) {
        return;
    }
    id = given->first;
    const ConfigEntity* entry = ConfigManager::GetConfig(id);
    const bool hasInfo = entry != nullptr && entry->hasInfo();
    name = hasInfo ? entry->info().name : std::string();
    const double value = given->second.amount;
    amount = value > 0 ? UIHelper::FormatNumber(value) : std::string();
    sprite = hasInfo ? SpriteLoader::GetSprite(entry->info().image) : nullptr;
    // The row works on its own copy, so the coins made below are recorded here and not in the
    // caller's argument.
    rewardData = given->second;
    OnPropertyChanged("Id");
    OnPropertyChanged("Sprite");
    OnPropertyChanged("Name");
    OnPropertyChanged("Amount");
    // Data that arrives with a coin list keeps it, even an empty one, and no second set is made
    // for the same amount.
    if (collectable && !rewardData->flyingObjects && entry != nullptr &&
        entry->hasCurrencyConfig()) {
        CreateCoins(id);
    }
}

// An amount of 50 becomes 20 coins of 2.5 each; an amount of 3 becomes 3 coins of 1.
void RewardViewModel::CreateCoins(const std::string& currencyId) {
    // The list exists from here on, so an early return below leaves it empty and Collect and
    // Destroy simply loop over nothing.
    rewardData->flyingObjects.emplace();
    const int count = CoinCount(rewardData->amount);
    auto* module = UIManager::GetModule<FlyingObjectModule>();
    const ConfigEntity* entry = ConfigManager::GetConfig(currencyId);
    if (count == 0 || module == nullptr || entry == nullptr) {
        return;
    }
    // Each coin carries an equal share, so the coins together are worth the whole amount.
    const double share = rewardData->amount / count;
    for (int i = 0; i < count; ++i) {
        auto coin = std::make_shared<CurrencyFlyingObjectData>();
        coin->spread = true;
        coin->currencyId = currencyId;
        coin->currencyAmount = share;
        coin->assetPath = entry->currencyConfig().floatingImageAsset;
        coin->targetId = entry->currencyConfig().floatingImageTarget;
        coin->onReached = [] {};
        module->CreateFlyingObject(coin, true);
        // Stored last because the move empties `coin`; Collect and Destroy need this same object
        // to name the flight to the module.
        rewardData->flyingObjects->push_back(std::move(coin));
    }
}

// The list is kept afterwards, so a later Destroy still passes these flights to the module.
void RewardViewModel::Collect() {
    if (!rewardData || !rewardData->flyingObjects) {
        return;
    }
    auto* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) {
        return;
    }
    // The UI camera, or the one the flights are placed through when no module hands one out.
    const auto* cameras = UIManager::GetModule<Tolv::UISystem::UICameraModule>();
    const Engine::Camera* camera = cameras != nullptr ? cameras->Camera() : nullptr;
    if (camera == nullptr) {
        camera = module->uiCamera.Get();
    }
    const Engine::Vector3 world = GetSceneObject().GetTransform().Position();
    const Engine::Vector3 viewport =
        camera != nullptr ? camera->WorldToViewportPoint(world) : world;
    bool first = true;
    for (const auto& flight : *rewardData->flyingObjects) {
        // Depth is dropped; without a camera x and y are the plain world position.
        Engine::Vector3 start{viewport.x, viewport.y, 0.0f};
        // The first coin starts exactly at the row, the others at random points up to 0.3 viewport
        // units around it.
        if (!first) {
            const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * Constants::SPREAD;
            start.x += offset.x;
            start.y += offset.y;
        }
        first = false;
        flight->startViewportPosition = start;
        module->ResumeFlyingObject(flight);
    }
}

void RewardViewModel::Destroy() {
    if (!rewardData || !rewardData->flyingObjects) {
        return;
    }
    if (auto* module = UIManager::GetModule<FlyingObjectModule>()) {
        for (const auto& flight : *rewardData->flyingObjects) {
            module->DiscardPausedFlyingObject(flight);
        }
    }
}

void RewardViewModel::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<RewardViewModel>("RewardViewModel")
        .Field("collectable", &RewardViewModel::collectable);
}
