/*
 * Runs the modules' own type registrations one after another; that of ContextUIModule is defined
 * here too and gives the registry a name but no fields or references.
 */
#include "screens/modules/ScreenModules.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/modules/ContextUIModule.h"
#include "screens/modules/GameStateTransitionUI.h"
#include "screens/modules/HighlightModule.h"
#include "screens/modules/InputBlockerUIModule.h"
#include "screens/modules/UIHighlighter.h"

void ContextUIModule::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ContextUIModule>("ContextUIModule");
}

void ScreenModules::Register() {
    HighlightModule::RegisterType();
    UIHighlighter::RegisterType();
    InputBlockerUIModule::RegisterType();
    GameStateTransitionUI::RegisterType();
    ContextUIModule::RegisterType();
}
