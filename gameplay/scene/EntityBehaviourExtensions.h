#pragma once
// Gives the entity behaviours of an object tree their Game entities: each object (visited depth
// first, the object before its children in child order) that carries one or more components
// implementing IEntityBehaviour gets one new Game entity, handed to each of them in component
// order. Inactive objects are visited too.

#include "data_model/generated/Game/GameContext.h"
#include "engine/scene/SceneObject.h"

class EntityBehaviourExtensions {
public:
    EntityBehaviourExtensions() = delete;

    static void InitializeEntityBehaviours(Engine::SceneObject& root,
                                           DataModel::GameContext& gameContext);
};
