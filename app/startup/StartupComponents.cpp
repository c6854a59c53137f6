#include "app/startup/StartupComponents.h"

#include "app/startup/Init.h"
#include "app/startup/UISceneLinks.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/input/InputController.h"
#include "ui_framework/binders/BinderComponents.h"
#include "ui_framework/controls/UIAnimatedProgressBar.h"
#include "ui_framework/controls/UIButton.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UISystemComponents.h"

void StartupComponents::Register() {
    Engine::RenderComponents::Register();
    Engine::Ui::UiComponents::Register();
    Tolv::UISystem::UISystemComponents::Register();
    Tolv::UISystem::Binding::BinderComponents::Register();
    Tolv::UISystem::FlyingObjectModule::RegisterType();
    Tolv::UISystem::UIButton::RegisterType();
    Tolv::UISystem::UIAnimatedProgressBar::RegisterType();
    InputController::RegisterType();
    UISceneLinks::RegisterType();
    Init::RegisterType();
}
