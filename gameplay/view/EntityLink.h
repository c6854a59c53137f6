#pragma once
// The link from a scene object to the Game entity it shows: set while a view is linked, read by
// whatever finds entities through their objects (picking under a finger). The link reads as none
// once the entity has been destroyed.

#include "data_model/generated/Game/GameEntity.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class EntityLink final : public Engine::Component {
public:
    void Link(DataModel::GameEntity& entity) { linked = &entity; }
    void Unlink() { linked.Reset(); }
    // The linked entity while it lives, else null.
    DataModel::GameEntity* Entity() const { return linked.Get(); }

    // The entity linked to an object, or null when it has no link or the entity is gone.
    static DataModel::GameEntity* EntityOf(const Engine::SceneObject& object) {
        const EntityLink* link = object.GetComponent<EntityLink>();
        return link != nullptr ? link->Entity() : nullptr;
    }

private:
    Engine::Ecs::EntityHandle<DataModel::GameEntity> linked;
};
