/*
 * Registers the component type under its name, once during static initialisation and again
 * whenever start-up code calls the function.
 */
#include "framework/screen_utils/ObjectViewController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Tolv::Framework::Utils {

void ObjectViewController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ObjectViewController>("ObjectViewController");
}

namespace {
const bool registered = (ObjectViewController::RegisterType(), true);
} // namespace

} // namespace Tolv::Framework::Utils
