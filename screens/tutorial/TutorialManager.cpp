/*
 * Forwards popup openings as tutorial events through two chained subscriptions: OnInit waits for
 * start-up to complete, and only that callback subscribes to popups, so popups opened earlier send
 * nothing.
 */
#include "screens/tutorial/TutorialManager.h"

#include "app/services/StartupEvents.h"
#include "screens/tutorial/TutorialEvents.h"

// The callbacks capture `this`, so both subscriptions must be gone before the object is. OnDestroy
// may already have run by then.
TutorialManager::~TutorialManager() {
    OnDestroy();
}

void TutorialManager::OnInit() {
    initializationCompleted =
        StartupEvents::InitializationCompleted.Subscribe([this] { OnInitializationCompleted(); });
}

void TutorialManager::OnDestroy() {
    initializationCompleted.Reset();
    popupOpen.Reset();
}

void TutorialManager::OnInitializationCompleted() {
    popupOpen = Tolv::UISystem::UIPopupLayer::OnPopupOpen().Subscribe(
        [this](Tolv::UISystem::UIPopupLayer& layer, const Tolv::UISystem::PopupEventArgs& e) {
            OnPopupOpened(layer, e);
        });
}

void TutorialManager::OnPopupOpened(Tolv::UISystem::UIPopupLayer& /*layer*/,
                                    const Tolv::UISystem::PopupEventArgs& e) {
    TutorialEvents::PopupOpened.SendEvent(PopupOpenedTutorialEventData(e.popupId));
}
