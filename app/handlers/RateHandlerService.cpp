/*
 * Popup closings are filtered down to the level-up popup, and the player's level is then compared
 * with the configured one before the rate service is asked.
 */
#include "app/handlers/RateHandlerService.h"

#include "data_model/generated/Contexts.h"
#include "framework/debug/Dbg.h"
#include "gameplay/services/IGameplayScreens.h"

using namespace DataModel;

RateHandlerService::RateHandlerService(Tolv::Framework::Services::Rate::IRateService& rate)
    : rateService(rate) {
}

void RateHandlerService::OnInit() {
    // The callback captures this, so the subscription is kept in a member that OnDestroy resets.
    popupClosed = Tolv::UISystem::UIPopupLayer::OnPopupClose().Subscribe(
        [this](Tolv::UISystem::UIPopupLayer& sender, const Tolv::UISystem::PopupEventArgs& e) {
            OnPopupClose(sender, e);
        });
}

void RateHandlerService::OnPopupClose(Tolv::UISystem::UIPopupLayer& /*sender*/,
                                      const Tolv::UISystem::PopupEventArgs& e) {
    if (e.popupId == IGameplayScreens::Ids::LEVEL_UP_POPUP) {
        TriggerRate();
    }
}

void RateHandlerService::TriggerRate() {
    Contexts& contexts = Contexts::sharedInstance();
    const auto* rate = contexts.config().rateConfig();
    const auto* level = contexts.meta().playerLevel();
    // Missing config or player level means no request. The match is exact: with a trigger level of
    // 5, a close at level 6 asks for nothing.
    if (rate == nullptr || level == nullptr || level->currentLevel != rate->triggerLevel) {
        return;
    }
    Tolv::Framework::Utils::Dbg::Log("Show Native Rate Popup");
    rateService.RequestReview();
}
