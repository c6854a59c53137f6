/*
 * Calls each group's registration in turn, then defines the tutorial canvas tag. It has to run
 * before a scene that names these types is loaded.
 */
#include "startup/init/StartupComponents.h"

#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneTags.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/input/InputController.h"
#include "screens/components/ScreenComponents.h"
#include "screens/modules/ScreenModules.h"
#include "screens/tutorial/TutorialService.h"
#include "screens/tutorial/TutorialStepComponents.h"
#include "screens/ui_input/CustomStandaloneInputModule.h"
#include "startup/init/Init.h"
#include "startup/init/UISceneLinks.h"

void StartupComponents::Register() {
    Engine::RenderComponents::Register();
    Engine::Ui::UiComponents::Register();
    ScreenComponents::Register();
    ScreenModules::Register();
    TutorialStepComponents::Register();
    InputController::RegisterType();
    UISceneLinks::RegisterType();
    // Also registers the splash view model and the load-funnel recorder, which is why neither is
    // listed here.
    Init::RegisterType();
    CustomStandaloneInputModule::RegisterType();
    // The tag the tutorial finds its canvas by.
    Engine::SceneTags::Define(TutorialService::Constants::TUTORIAL_CANVAS_TAG);
}
