#include "startup/init/UISceneLinks.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "gameplay/services/GameplayServices.h"
#include "ui_framework/layers/UIBasePanels.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::UIBasePanels;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIManager;

void UISceneLinks::OnCreated() {
    GameplayServices::SetUICamera(uiCamera.Get());
    GameplayServices::SetContextUIParent(contextUIParent.Get());
    GameplayServices::SetScreens(this);
    GameplayServices::SetFlyingObjects(&flyingObjects);
    GameplayServices::SetTextFormat(&textFormat);
}

void UISceneLinks::OnDestroyed() {
    if (GameplayServices::Screens() == this) {
        GameplayServices::SetScreens(nullptr);
        GameplayServices::SetUICamera(nullptr);
        GameplayServices::SetContextUIParent(nullptr);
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
    Engine::ComponentRegistry::Instance()
        .Register<UISceneLinks>("UISceneLinks")
        .Reference("uiCamera", &UISceneLinks::uiCamera)
        .Reference("contextUIParent", &UISceneLinks::contextUIParent);
}
