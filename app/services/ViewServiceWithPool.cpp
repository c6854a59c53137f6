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

    ViewController* controller = object->GetComponent<ViewController>();
    if (controller == nullptr) {
        controller = &object->AddComponent<ViewController>();
    }
    views[controller] = Engine::Handle<ViewController>(controller);
    entity.ReplaceView(controller);
    controller->Link(entity, context);

    for (IEventListener* listener : object->GetComponents<IEventListener>()) {
        listener->RegisterListeners(entity);
    }
    EntityBehaviourExtensions::InitializeEntityBehaviours(*object, context);
    controller->Show();
}

void ViewServiceWithPool::ReturnView(GameEntity& entity) {
    if (!entity.hasView()) {
        return;
    }
    const auto found = views.find(entity.view().controller);
    ViewController* controller = found != views.end() ? found->second.Get() : nullptr;
    if (found != views.end()) {
        views.erase(found);
    }
    Engine::SceneObject* object = controller != nullptr ? &controller->GetSceneObject() : nullptr;
    if (object != nullptr) {
        for (IEventListener* listener : object->GetComponents<IEventListener>()) {
            listener->DeregisterListeners(entity);
        }
        controller->Unlink();
    }
    entity.RemoveView();
    if (object != nullptr && pool != nullptr) {
        pool->PoolSceneObject(object);
    }
}
