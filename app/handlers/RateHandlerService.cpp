#include "app/handlers/RateHandlerService.h"

#include "data_model/generated/Contexts.h"
#include "framework/debug/Dbg.h"

using namespace DataModel;

RateHandlerService::RateHandlerService(Tolv::Framework::Services::Rate::IRateService& rate)
    : rateService(rate) {
}

void RateHandlerService::TriggerRate() {
    Contexts& contexts = Contexts::sharedInstance();
    const auto* rate = contexts.config().rateConfig();
    const auto* level = contexts.meta().playerLevel();
    if (rate == nullptr || level == nullptr || level->currentLevel != rate->triggerLevel) {
        return;
    }
    Tolv::Framework::Utils::Dbg::Log("Show Native Rate Popup");
    rateService.RequestReview();
}
