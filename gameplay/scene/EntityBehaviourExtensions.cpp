#include "gameplay/scene/EntityBehaviourExtensions.h"

#include "engine/scene/InlineList.h"
#include "gameplay/scene/IEntityBehaviour.h"

using namespace DataModel;

void EntityBehaviourExtensions::InitializeEntityBehaviours(Engine::SceneObject& root,
                                                           GameContext& gameContext) {
    // The behaviours and children are taken before any is called, and kept off the heap: a board
    // gives every view's tree this walk.
    GameEntity* entity = nullptr;
    root.ForEachComponent<IEntityBehaviour>([&](IEntityBehaviour& behaviour) {
        if (entity == nullptr) {
            entity = gameContext.CreateEntity();
        }
        behaviour.Initialize(*entity);
    });
    Engine::InlineList<Engine::SceneObject*, 8> children;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        children.PushBack(root.Child(i));
    }
    for (std::size_t i = 0; i < children.Size(); ++i) {
        if (children[i]->IsAlive()) {
            InitializeEntityBehaviours(*children[i], gameContext);
        }
    }
}
