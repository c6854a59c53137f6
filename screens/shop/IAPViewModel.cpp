/*
 * Resolves a product id to its configuration entry and acts on that entry when the product is
 * chosen. Initialize sets the id, entry and name together, and Purchase relies on the entry it
 * left behind, so before Initialize or after Destroy a choice ends in a warning.
 */
#include "screens/shop/IAPViewModel.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentMethods.h"
#include "framework/debug/Dbg.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/shop/ShopMetrics.h"
#include "screens/shop/ShopServices.h"

using namespace DataModel;
using Tolv::Framework::Utils::Dbg;

namespace {

std::string TextOf(const std::any& argument) {
    if (const auto* text = std::any_cast<std::string>(&argument)) {
        return *text;
    }
    // A string literal put into std::any is held as a const char*, which the std::string cast
    // above does not match.
    if (const auto* chars = std::any_cast<const char*>(&argument)) {
        return *chars != nullptr ? std::string(*chars) : std::string();
    }
    return {};
}

} // namespace

void IAPViewModel::Initialize(const std::any& argument) {
    std::string id = TextOf(argument);
    if (id.empty()) {
        id = iapConfigId;
    }
    // Cleared before the id is checked, so a failed start cannot leave the former product to be
    // purchased.
    currentConfigEntity.Reset();
    productId.clear();
    if (id.empty()) {
        Dbg::LogError(Constants::NO_ID_ERROR);
        name.clear();
        OnPropertyChanged("Name");
        return;
    }
    // Kept even when no entry is found, so that the warning in Purchase can name the id.
    productId = id;
    ConfigEntity* entry = ConfigManager::GetConfig(id);
    currentConfigEntity = entry;
    name = entry != nullptr && entry->hasInfo() ? entry->info().name : std::string();
    OnPropertyChanged("Name");
}

void IAPViewModel::Destroy() {
    currentConfigEntity.Reset();
}

void IAPViewModel::Purchase() {
    ConfigEntity* entry = currentConfigEntity.Get();
    if (entry == nullptr || !entry->hasShopProductConfig()) {
        // No product behind the element: nothing is chosen, reported or granted.
        Dbg::LogWarning("The shop element \"" + productId + "\" is no shop product");
        return;
    }
    const std::string id = productId;
    // Recorded before the event is sent, since the funnel events carry these metrics.
    ShopMetrics::Change([&id](PlayerMetricsData& metrics) { metrics.shopLastSelectedItem = id; });
    if (AnalyticsHandlerService* analytics = ShopServices::AnalyticsHandler()) {
        analytics->SendIAPFunnelEvent("item_click");
    }
    if (StoreHandlerService* store = ShopServices::StoreHandler()) {
        store->GrantProduct(id);
    }
}

void IAPViewModel::RegisterType() {
    RegisterProductType<IAPViewModel>("IAPViewModel");
    Engine::ComponentMethods::Instance().Register<IAPViewModel>("Purchase",
                                                                &IAPViewModel::Purchase);
}
