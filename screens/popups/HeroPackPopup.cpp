/*
 * Makes the popup and its Close method known by name; the record and the layout do the rest.
 */
#include "screens/popups/HeroPackPopup.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"

void HeroPackPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<HeroPackPopup>("HeroPackPopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<HeroPackPopup>("Close", &HeroPackPopup::Close);
}
