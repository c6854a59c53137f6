/*
 * Registers component types by calling the rendering, UI and screen groups first, then the input
 * controller, the scene links and Init; it keeps no state of its own.
 */
#include "app/startup/StartupComponents.h"

#include "app/startup/Init.h"
#include "app/startup/UISceneLinks.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/input/InputController.h"
#include "screens/components/ScreenComponents.h"

void StartupComponents::Register() {
    Engine::RenderComponents::Register();
    Engine::Ui::UiComponents::Register();
    ScreenComponents::Register();
    InputController::RegisterType();
    UISceneLinks::RegisterType();
    Init::RegisterType();
}
