#include "gameplay/scene/EntityBehaviourExtensions.h"

#include "gameplay/scene/IEntityBehaviour.h"

using namespace DataModel;

void EntityBehaviourExtensions::InitializeEntityBehaviours(Engine::SceneObject& root,
                                                           GameContext& gameContext) {
    const std::vector<IEntityBehaviour*> behaviours = root.GetComponents<IEntityBehaviour>();
    if (!behaviours.empty()) {
        GameEntity* entity = gameContext.CreateEntity();
        for (IEntityBehaviour* behaviour : behaviours) {
            behaviour->Initialize(*entity);
        }
    }
    for (Engine::SceneObject* child : root.Children()) {
        if (child->IsAlive()) {
            InitializeEntityBehaviours(*child, gameContext);
        }
    }
}
