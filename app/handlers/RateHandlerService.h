#pragma once

#include "app/rate/IRateService.h"
#include "app/services/GameServiceInterfaces.h"

/// Asks for the store's review prompt when the player's level equals the configured one.
class RateHandlerService final : public IRateHandlerService {
public:
    explicit RateHandlerService(Tolv::Framework::Services::Rate::IRateService& rateService);

    void OnInit() override {}
    void OnDestroy() override {}

    /// Called when the level-up popup has gone.
    void TriggerRate();

private:
    Tolv::Framework::Services::Rate::IRateService& rateService;
};
