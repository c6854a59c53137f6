#include "app/action_queue/ScreenActions.h"

#include <algorithm>

#include "framework/debug/Dbg.h"
#include "ui_framework/layers/UIBasePanels.h"
#include "ui_framework/layers/UIPopupLayer.h"

using Tolv::UISystem::FlyingObjectEventArgs;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::PopupEventArgs;
using Tolv::UISystem::UIPopupLayer;

void ShowPopupAction::Start() {
    // No popup of that id could ever close, so waiting for one would hold the queue for ever.
    if (!control.HasPopup(popupId)) {
        Tolv::Framework::Utils::Dbg::LogWarning("No popup '" + popupId +
                                                "' to show; the action completes at once");
        CompleteAction();
        return;
    }
    closeSubscription =
        UIPopupLayer::OnPopupClose().Subscribe([this](UIPopupLayer&, const PopupEventArgs& e) {
            if (e.popupId == popupId && !IsCompleted()) {
                CompleteAction();
            }
        });
    control.ShowPopup(popupId, propertiesUpdate);
}

void CreateFlyingObjectAction::Create() {
    const int count = std::min(amount, Constants::MAX_FLIGHTS);
    for (int i = 0; i < count && data; ++i) {
        if (FlyingObjectModule::Request record = data()) {
            flying.push_back(record);
            module.CreateFlyingObject(record, true);
        }
    }
}

void CreateFlyingObjectAction::Start() {
    if (flying.empty()) {
        CompleteAction();
        return;
    }
    // A flight that ends without arriving (its template does not load) will never arrive, so it
    // counts as done too; otherwise the queue would wait for it for ever.
    auto done = [this](FlyingObjectModule&, FlyingObjectEventArgs& e) {
        const auto found = std::find(flying.begin(), flying.end(), e.data);
        if (found == flying.end()) {
            return;
        }
        flying.erase(found);
        if (flying.empty()) {
            CompleteAction();
        }
    };
    reachedSubscription = module.OnFlyingObjectReached.Subscribe(done);
    destroyedSubscription = module.OnFlyingObjectDestroyed.Subscribe(done);
    for (const auto& record : std::vector(flying)) {
        module.ResumeFlyingObject(record);
    }
}

void SetBasePanelsAction::Start() {
    if (auto panels = Tolv::UISystem::UIBasePanels::Load(id)) {
        panels->LoadBasePanels(show);
    }
    CompleteAction();
}
