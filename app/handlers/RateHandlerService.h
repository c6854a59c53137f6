#pragma once

#include "app/rate/IRateService.h"
#include "app/services/GameServiceInterfaces.h"
#include "engine/core/Subscription.h"
#include "ui_framework/layers/UIPopupLayer.h"

/// Asks for the store's review prompt when the player's level equals the configured one. It asks
/// each time the level-up popup has gone (its disappear has completed), from its start to its
/// end.
class RateHandlerService final : public IRateHandlerService {
public:
    explicit RateHandlerService(Tolv::Framework::Services::Rate::IRateService& rateService);

    void OnInit() override;
    void OnDestroy() override { popupClosed.Reset(); }

    /// Called when the level-up popup has gone.
    void TriggerRate();

private:
    void OnPopupClose(Tolv::UISystem::UIPopupLayer& sender,
                      const Tolv::UISystem::PopupEventArgs& e);

    Tolv::Framework::Services::Rate::IRateService& rateService;
    Engine::Subscription popupClosed;
};
