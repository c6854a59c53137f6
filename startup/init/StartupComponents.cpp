#include "startup/init/StartupComponents.h"

#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/input/InputController.h"
#include "screens/components/ScreenComponents.h"
#include "startup/init/Init.h"
#include "startup/init/UISceneLinks.h"

void StartupComponents::Register() {
    Engine::RenderComponents::Register();
    Engine::Ui::UiComponents::Register();
    ScreenComponents::Register();
    InputController::RegisterType();
    UISceneLinks::RegisterType();
    Init::RegisterType();
}
