/*
 * Splits one currency gain into separate coin requests and hands each to the flying-object module.
 * The currency's configuration supplies the picture asset and the target, so a caller passes just
 * an id, an amount and a start point. No state is kept between calls, and each request is moved to
 * the module once it is filled in.
 */
#include "screens/flying_objects/FlyingObjectHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data_model/generated/Contexts.h"
#include "engine/random/Random.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::FlyingObjectData;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIManager;

void FlyingObjectHelper::CreateCurrencyFlyingObjects(Engine::Vector2 startViewportPosition,
                                                     const std::string& currency, double amount,
                                                     const std::string& layer, bool spread) {
    const DataModel::ConfigEntity* config = ConfigManager::GetConfig(currency);
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    // The negated comparison turns away a NaN amount along with zero and negative ones.
    if (config == nullptr || !config->hasCurrencyConfig() || module == nullptr || !(amount > 0)) {
        return;
    }
    // An amount of 50 gives n = 20 and coins worth 2.5 each; an amount of 3 gives three coins
    // worth 1 each.
    const double n = std::min(amount, Constants::MAX_COINS);
    for (int i = 0; i < n; ++i) {
        auto coin = std::make_shared<CurrencyFlyingObjectData>();
        coin->currencyId = currency;
        coin->currencyAmount = amount / n;
        coin->assetPath = config->currencyConfig().floatingImageAsset;
        coin->targetId = config->currencyConfig().floatingImageTarget;
        // Drawn inside the loop, so spread coins each get their own start point.
        const Engine::Vector2 offset =
            spread ? Engine::Random::InsideUnitCircle() * Constants::START_SPREAD
                   : Engine::Vector2{};
        coin->startViewportPosition = {startViewportPosition.x + offset.x,
                                       startViewportPosition.y + offset.y, 0.0f};
        coin->spread = spread;
        coin->layer = layer.empty() ? FlyingObjectData::Constants::DEFAULT_LAYER : layer;
        module->CreateFlyingObject(std::move(coin), false);
    }
}
