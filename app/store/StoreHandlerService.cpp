/*
 * Turns a bought product id into its rewards. GrantProduct finds the product's config entry,
 * removes its running timed offer, records the purchase time, plays the effects, runs the reward
 * functions and closes the analytics funnel. The functions change the player's currencies
 * themselves; the returned map is a summary read back from the run's return data. Purchases and
 * shop metrics are kept in the Meta context, not in this object.
 */
#include "app/store/StoreHandlerService.h"

#include <chrono>

#include "app/store/AddCurrencyTolvScriptFunction.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "framework/debug/Dbg.h"
#include "framework/script/FunctionData.h"

using namespace DataModel;
using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::TolvScript::FunctionData;

// Wraps fixed services as providers. The analytics object is captured by reference and the effect
// handler by pointer, so both must outlive this service.
StoreHandlerService::StoreHandlerService(AnalyticsHandlerService& analytics,
                                         EffectHandlerService* effectHandler, ITimeService& time)
    : StoreHandlerService([&analytics]() -> AnalyticsHandlerService& { return analytics; },
                          [effectHandler] { return effectHandler; }, time) {
}

// The providers are called during each grant, not here, so the services behind them may be created
// later. The effects provider may be empty or return null; the analytics one must be callable.
StoreHandlerService::StoreHandlerService(std::function<AnalyticsHandlerService&()> analytics,
                                         std::function<EffectHandlerService*()> effectHandler,
                                         ITimeService& time)
    : analyticsHandler(std::move(analytics))
    , effects(std::move(effectHandler))
    , timeService(time) {
    RegisterRewardScriptFunctions();
}

StoreHandlerService::Rewards StoreHandlerService::GrantProduct(const std::string& productId) {
    Contexts& contexts = Contexts::sharedInstance();
    ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(contexts.config(), productId);
    // An unknown id, or an entry that is no shop product, returns empty rewards before anything is
    // recorded or sent.
    if (entry == nullptr || !entry->hasShopProductConfig()) {
        return {};
    }
    MetaContext& meta = contexts.meta();
    if (entry->hasTimedOfferConfig()) {
        // The offer's Meta entity carries the same unique id as the product, so the purchase ends
        // the offer.
        if (MetaEntity* offer = ContextsExtensions::GetEntityWithUniqueId(meta, productId)) {
            offer->Destroy();
        }
    }
    // Works on a copy that is written back whole through Replace or Set. Each purchase appends a
    // time, so a product bought twice holds two entries.
    auto products = meta.hasPurchasedProducts() ? meta.purchasedProducts()->products
                                                : decltype(meta.purchasedProducts()->products){};
    products[productId].push_back(timeService.Now());
    if (meta.hasPurchasedProducts()) {
        meta.ReplacePurchasedProducts(products);
    } else {
        meta.SetPurchasedProducts(products);
    }
    if (EffectHandlerService* effectHandler = effects ? effects() : nullptr) {
        effectHandler->PlayPurchaseEffects(productId);
    }
    // A product without a reward script grants nothing: its funnel ends at "imp_failed" and the
    // visit is closed without reporting a success.
    const bool hasRewardScript = entry->shopProductConfig().rewardFunctions.has_value();
    Rewards rewards = ExecuteRewardScript(*entry);
    SendIAPFunnelEvent(analyticsHandler(), rewards, hasRewardScript);
    return rewards;
}

StoreHandlerService::Rewards StoreHandlerService::ExecuteRewardScript(ConfigEntity& configEntity) {
    Rewards rewards;
    const auto start = std::chrono::steady_clock::now();
    const auto& functions = configEntity.shopProductConfig().rewardFunctions;
    if (functions) {
        // One FunctionData serves all the functions, so their return data adds up: two that grant
        // 100 and 50 of one currency give a single reward of 150.
        FunctionData data;
        data.source = "shop";
        for (const auto& function : *functions) {
            if (function) {
                function->Execute(&data);
            }
        }
        Engine::OrderedMap<std::string, double> currencies;
        if (data.GetReturnData(AddCurrencyTolvScriptFunction::Constants::RETURN_DATA, currencies)) {
            for (const auto& [id, amount] : currencies) {
                rewards[id] = static_cast<std::int32_t>(amount);
            }
        }
        Engine::OrderedMap<std::string, float> infinite;
        if (data.GetReturnData(
                AddInfiniteCurrencyInfiniteTolvScriptFunction::Constants::RETURN_DATA, infinite)) {
            for (const auto& [id, seconds] : infinite) {
                // The suffix keeps free-spend time apart from an amount of the same currency. For
                // an id "lives" with 90.5 seconds, "lives_infinite" becomes 90, as the cast drops
                // the fraction.
                rewards[id + "_infinite"] = static_cast<std::int32_t>(seconds);
            }
        }
    } else {
        analyticsHandler().SendIAPFunnelEvent("imp_failed");
        Dbg::Log("Product doesn't have reward script.");
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    Dbg::Log("Script executed in " + std::to_string(elapsed.count()) + "ms");
    return rewards;
}

void StoreHandlerService::SendIAPFunnelEvent(AnalyticsHandlerService& analyticsHandler,
                                             const Rewards& rewards, bool granted) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    PlayerMetricsData metrics =
        meta.hasPlayerMetrics() ? meta.playerMetrics()->data : PlayerMetricsData{};
    // Checks for the component on each call, so the first store may set it and the second then
    // replaces it.
    auto store = [&meta](const PlayerMetricsData& value) {
        if (meta.hasPlayerMetrics()) {
            meta.ReplacePlayerMetrics(value);
        } else {
            meta.SetPlayerMetrics(value);
        }
    };
    metrics.shopPurchasedPayloads = AnalyticsHandlerService::SerializeSendableEventJson(rewards);
    // Stored before the event goes out, so the Meta context already holds the purchased payload
    // while "success" is sent.
    store(metrics);
    // Depends on the product having a reward script, not on the rewards, so a script that yields
    // nothing still reports success.
    if (granted) {
        analyticsHandler.SendIAPFunnelEvent("success");
    }
    // The visit's fields are cleared with or without a success, so the next shop visit starts
    // empty; the other metrics keep their values.
    metrics.shopDuration = 0;
    metrics.shopLastSelectedItem.clear();
    metrics.shopPurchasedPayloads.clear();
    metrics.shopSource.clear();
    store(metrics);
}
