#pragma once
// Turns popup openings into the tutorial event "PopupOpened" (with the popup's id), from the
// moment start-up has completed.

#include "app/services/GameServiceInterfaces.h"
#include "engine/core/Subscription.h"
#include "ui_framework/layers/UIPopupLayer.h"

class TutorialManager final : public ITutorialManager {
public:
    TutorialManager() = default;
    ~TutorialManager() override;

    /// Waits for start-up to complete.
    void OnInit() override;
    /// Stops waiting and stops listening to popups.
    void OnDestroy() override;

    void OnInitializationCompleted();
    void OnPopupOpened(Tolv::UISystem::UIPopupLayer& layer,
                       const Tolv::UISystem::PopupEventArgs& e);

private:
    Engine::Subscription initializationCompleted;
    Engine::Subscription popupOpen;
};
