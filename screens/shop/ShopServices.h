#pragma once
// The game services the shop reports to and grants through, or null where the game registry has
// none (screens shown on their own, in tests).

#include "app/analytics_handler/AnalyticsHandlerService.h"
#include "app/game_registry/GameRegistry.h"
#include "app/services/GameServices.h"
#include "app/store/StoreHandlerService.h"

class ShopServices {
public:
    ShopServices() = delete;

    static AnalyticsHandlerService* AnalyticsHandler() {
        if (!GameServices::IsInitialized() ||
            !GameServices::Locator().HasService<IAnalyticsHandlerService>()) {
            return nullptr;
        }
        return &GameRegistry::AnalyticsHandler();
    }
    static StoreHandlerService* StoreHandler() {
        if (!GameServices::IsInitialized() ||
            !GameServices::Locator().HasService<IStoreHandlerService>()) {
            return nullptr;
        }
        return &GameRegistry::StoreHandler();
    }
};
