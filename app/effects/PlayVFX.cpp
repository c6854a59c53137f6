/*
 * Lets a scene object start visual effects at its own position. Both play methods look the effect
 * service up anew on each call and do nothing without one, so a layout can run before the game's
 * services exist.
 */
#include "app/effects/PlayVFX.h"

#include "app/effects/VFXService.h"
#include "app/services/GameServices.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

VFXService* Service() {
    // Another implementation of IVFXService gives null here, just as a missing service does.
    return GameServices::IsInitialized() && GameServices::Locator().HasService<IVFXService>()
               ? dynamic_cast<VFXService*>(&GameServices::VFX())
               : nullptr;
}

} // namespace

void PlayVFX::PlayPath(const std::string& path) {
    if (VFXService* service = Service()) {
        service->Play(path, GetSceneObject().GetTransform().Position(), parent.Get());
    }
}

void PlayVFX::PlayPrefab(Engine::SceneObject& model) {
    if (VFXService* service = Service()) {
        service->Play(model, GetSceneObject().GetTransform().Position(), parent.Get());
    }
}

void PlayVFX::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<PlayVFX>("PlayVFX").Reference("parent",
                                                                                 &PlayVFX::parent);
    // Only PlayPath is registered by name here; PlayPrefab takes an object and is called from
    // code.
    Engine::ComponentMethods::Instance().Register<PlayVFX>("PlayPath", &PlayVFX::PlayPath);
}
