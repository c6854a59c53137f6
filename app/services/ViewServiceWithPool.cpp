/*
 * Pairs Game entities with pooled scene objects. AddView takes an object, links it and records its
 * controller with a life token; ReturnView uses that record to decide whether the object may still
 * be touched, then undoes the links and pools it.
 */
#include "app/services/ViewServiceWithPool.h"

#include "data_model/generated/Game/GameContext.h"
#include "gameplay/scene/EntityBehaviourExtensions.h"
#include "gameplay/view/IEventListener.h"

using namespace DataModel;

using Tolv::Framework::Utils::SceneObjectPool;

void ViewServiceWithPool::OnInit() {
    pool = &SceneObjectPool::Instance();
}

void ViewServiceWithPool::AddView(GameEntity& entity, GameContext& context) {
    // Covers a view asked for before OnInit has run.
    if (pool == nullptr) {
        OnInit();
    }
    if (!entity.hasPrefab()) {
        return;
    }
    Engine::SceneObject* object = pool->GetSceneObject(entity.prefab().path);
    if (object == nullptr) {
        return;
    }
    object->GetTransform().SetPosition(Constants::START_POSITION);
    object->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());

    // An object that comes back from the pool may still carry its controller, so one is added only
    // when none is found.
    ViewController* controller = object->GetComponent<ViewController>();
    if (controller == nullptr) {
        controller = &object->AddComponent<ViewController>();
    }
    views.Set(controller, controller->Token());
    entity.ReplaceView(controller);
    controller->Link(entity, context);

    object->ForEachComponent<IEventListener>(
        [&](IEventListener& listener) { listener.RegisterListeners(entity); });
    EntityBehaviourExtensions::InitializeEntityBehaviours(*object, context);
    controller->Show();
}

void ViewServiceWithPool::ReturnView(GameEntity& entity) {
    if (!entity.hasView()) {
        return;
    }
    ViewController* key = entity.view().controller;
    // The lookup uses the pointer's value alone; a controller with no record here is treated like
    // a dead one.
    const Engine::LifeTokenRef* found = views.Find(key);
    // Read only while its token says it lives.
    ViewController* controller = found != nullptr && found->Alive() ? key : nullptr;
    if (found != nullptr) {
        // Erased even when the token is dead, so no stale entry stays under an address that may be
        // reused.
        views.Erase(key);
    }
    Engine::SceneObject* object = controller != nullptr ? &controller->GetSceneObject() : nullptr;
    if (object != nullptr) {
        object->ForEachComponent<IEventListener>(
            [&](IEventListener& listener) { listener.DeregisterListeners(entity); });
        controller->Unlink();
    }
    entity.RemoveView();
    // Pooled last, once listeners, link and View component are gone, so the next user gets a
    // detached object.
    if (object != nullptr && pool != nullptr) {
        pool->PoolSceneObject(object);
    }
}
