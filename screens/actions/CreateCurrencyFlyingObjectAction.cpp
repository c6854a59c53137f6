#include "screens/actions/CreateCurrencyFlyingObjectAction.h"

#include <algorithm>

#include "data_model/generated/Contexts.h"
#include "engine/random/Random.h"
#include "framework/debug/Dbg.h"
#include "framework/formatting/CompositeFormat.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "screens/flying_objects/FlyingObjectHelper.h"

using Tolv::Framework::Utils::Dbg;
using Tolv::UISystem::FlyingObjectEventArgs;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::TextFlyingObjectData;

CreateCurrencyFlyingObjectAction::CreateCurrencyFlyingObjectAction(
    FlyingObjectModule& flyingObjectModule, std::string currencyId, int gain,
    Engine::Vector2 viewportPosition, std::string targetId)
    : module(flyingObjectModule)
    , currency(std::move(currencyId))
    , amount(gain)
    , start(viewportPosition)
    , target(std::move(targetId)) {
}

void CreateCurrencyFlyingObjectAction::Create() {
    const int count = std::min(amount, Constants::MAX_COINS);
    if (count <= 0) {
        return;
    }
    const DataModel::ConfigEntity* config = ConfigManager::GetConfig(currency);
    if (config == nullptr || !config->hasCurrencyConfig()) {
        Dbg::LogWarning("No currency configuration for '" + currency + "': no coins fly.");
        return;
    }
    const auto& currencyConfig = config->currencyConfig();
    for (int i = 0; i < count; ++i) {
        auto coin = std::make_shared<CurrencyFlyingObjectData>();
        coin->currencyId = currency;
        coin->currencyAmount = static_cast<float>(amount) / static_cast<float>(count);
        coin->assetPath = currencyConfig.floatingImageAsset;
        coin->targetId = target.empty() ? currencyConfig.floatingImageTarget : target;
        const Engine::Vector2 offset = Engine::Random::InsideUnitCircle();
        coin->startViewportPosition = {start.x + offset.x * Constants::SPREAD_ACROSS,
                                       start.y + offset.y * Constants::SPREAD_UP, 0.0f};
        coins.push_back(coin);
        module.CreateFlyingObject(coin, true);
    }
}

void CreateCurrencyFlyingObjectAction::Start() {
    // The text goes first: the last coin may end inside its resume below, which completes the
    // action, and the queue may let go of it then.
    auto text = std::make_shared<TextFlyingObjectData>();
    text->text = Tolv::Framework::Utils::CompositeFormat::Format(Constants::TEXT_FORMAT, amount);
    text->startViewportPosition = {start.x, start.y, 0.0f};
    module.CreateFlyingObject(std::move(text), false);
    if (coins.empty()) {
        // Nothing to wait for: no amount, or no configuration for the currency.
        CompleteAction();
        return;
    }
    destroyedSubscription = module.OnFlyingObjectDestroyed.Subscribe(
        [this](FlyingObjectModule&, FlyingObjectEventArgs& e) {
            const auto found = std::find(coins.begin(), coins.end(), e.data);
            if (found == coins.end()) {
                return; // the text, or a flight of someone else
            }
            coins.erase(found);
            if (coins.empty()) {
                CompleteAction();
            }
        });
    // Locals only from here on: the action may be gone once the last coin has ended.
    FlyingObjectModule& flights = module;
    const std::vector<FlyingObjectModule::Request> paused = coins;
    for (const auto& coin : paused) {
        flights.ResumeFlyingObject(coin);
    }
}
