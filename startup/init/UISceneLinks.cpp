/*
 * Publishes the scene's objects through GameplayServices on creation and withdraws them on
 * destruction, provided this component is still the published one. In between, gameplay's requests
 * for panels and popups arrive through IGameplayScreens and are passed to the panel assets or the
 * control module. The action queue belongs to the game registry, so it is looked up at each use
 * and may be absent.
 */
#include "startup/init/UISceneLinks.h"

#include "app/action_queue/ActionQueueService.h"
#include "app/services/GameServices.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "gameplay/services/GameplayServices.h"
#include "ui_framework/layers/UIBasePanels.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::UIBasePanels;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIManager;

namespace {

// The game registry's action queue, or null before the registry is built.
ActionQueueService* GameActionQueue() {
    // The locator is asked only after the registry reports itself initialised. A queue of another
    // class also comes back as null, through the cast.
    if (!GameServices::IsInitialized() ||
        !GameServices::Locator().HasService<IActionQueueService>()) {
        return nullptr;
    }
    return dynamic_cast<ActionQueueService*>(&GameServices::ActionQueue());
}

} // namespace

void UISceneLinks::OnCreated() {
    GameplayServices::SetUICamera(uiCamera.Get());
    GameplayServices::SetContextUIParent(contextUI ? &contextUI->ParentObject() : nullptr);
    GameplayServices::SetGameStateTransition(stateTransition.Get());
    // The blocker is handed over only here, so the game registry has to be built before the scene
    // is loaded.
    if (ActionQueueService* queue = GameActionQueue()) {
        givenBlocker = inputBlocker.Get();
        queue->SetInputBlocker(givenBlocker);
    }
    GameplayServices::SetScreens(this);
    GameplayServices::SetFlyingObjects(&flyingObjects);
    GameplayServices::SetTextFormat(&textFormat);
}

void UISceneLinks::OnDestroyed() {
    // If another instance has published itself since, Screens() points to that one and its
    // registrations must stay.
    if (GameplayServices::Screens() == this) {
        GameplayServices::SetScreens(nullptr);
        GameplayServices::SetUICamera(nullptr);
        GameplayServices::SetContextUIParent(nullptr);
        GameplayServices::SetGameStateTransition(nullptr);
        // Compared with what was given: the module may be gone already with the scene.
        ActionQueueService* queue = GameActionQueue();
        if (queue != nullptr && queue->InputBlocker() == givenBlocker) {
            queue->SetInputBlocker(nullptr);
        }
        givenBlocker = nullptr;
        GameplayServices::SetFlyingObjects(nullptr);
        GameplayServices::SetTextFormat(nullptr);
    }
}

void UISceneLinks::ShowPanelSet(const std::string& assetPath) {
    if (const auto panels = UIBasePanels::Load(assetPath)) {
        panels->LoadBasePanels(true);
    }
}

void UISceneLinks::ShowPopup(const std::string& popupId) {
    // Without a manager or a control module the request is dropped, not kept for later.
    if (UIManager::Instance() == nullptr) {
        return;
    }
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
        control->ShowPopup(popupId);
    }
}

void UISceneLinks::HideAllPopups() {
    if (UIManager::Instance() == nullptr) {
        return;
    }
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
        control->HideAllPopups();
    }
}

void UISceneLinks::RegisterType() {
    // The quoted names are the keys by which scene data fills the handles, so they must change
    // together with that data.
    Engine::ComponentRegistry::Instance()
        .Register<UISceneLinks>("UISceneLinks")
        .Reference("uiCamera", &UISceneLinks::uiCamera)
        .Reference("contextUI", &UISceneLinks::contextUI)
        .Reference("stateTransition", &UISceneLinks::stateTransition)
        .Reference("inputBlocker", &UISceneLinks::inputBlocker);
}
