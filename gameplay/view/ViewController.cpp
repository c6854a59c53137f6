/*
 * Binds a scene object to its entity through an EntityLink component, which Link adds on first use
 * and reuses afterwards. Unlink empties that component but leaves it on the object.
 */
#include "gameplay/view/ViewController.h"

#include "engine/scene/ComponentRegistry.h"
#include "gameplay/view/EntityLink.h"
#include "gameplay/view/GameElementViewController.h"

using namespace DataModel;

void ViewController::Link(GameEntity& entity, GameContext& /*context*/) {
    Engine::SceneObject& object = GetSceneObject();
    EntityLink* link = object.GetComponent<EntityLink>();
    if (link == nullptr) {
        link = &object.AddComponent<EntityLink>();
    }
    link->Link(entity);
}

void ViewController::Show() {
    GetSceneObject().SetActive(true);
}

void ViewController::Unlink() {
    if (EntityLink* link = GetSceneObject().GetComponent<EntityLink>()) {
        link->Unlink();
    }
}

void ViewController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ViewController>("ViewController");
    Engine::ComponentRegistry::Instance().Register<EntityLink>("EntityLink");
    GameElementViewController::RegisterType();
}

namespace {
// The comma expression runs the registration during static initialization and yields true only to
// give the constant a value.
const bool registered = (ViewController::RegisterType(), true);
} // namespace
