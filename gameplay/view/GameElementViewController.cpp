/*
 * Keeps a scene object in step with one entity. RegisterListeners subscribes the component, then
 * pushes the entity's current values through the same handlers that later events use, so placement
 * has a single code path. Both destroy events end in Hide, which needs the entity remembered at
 * registration.
 */
#include "gameplay/view/GameElementViewController.h"

#include "engine/scene/ComponentRegistry.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/view/EntityLink.h"

using namespace DataModel;

void GameElementViewController::Show() {
    // The link reads null when there is no EntityLink or the entity has died; the object's active
    // state is then left as it was, not switched off.
    if (EntityLink::EntityOf(GetSceneObject()) != nullptr) {
        GetSceneObject().SetActive(true);
    }
}

void GameElementViewController::RegisterListeners(GameEntity& entity) {
    entity.AddPositionListener(static_cast<IPositionListener*>(this));
    entity.AddScaleListener(static_cast<IScaleListener*>(this));
    entity.AddRotationListener(static_cast<IRotationListener*>(this));
    entity.AddDestroyedListener(static_cast<IDestroyedListener*>(this));
    entity.AddDestroyViewListener(static_cast<IDestroyViewListener*>(this));
    // A component the entity lacks is skipped, so that part of the transform keeps the value the
    // object already had.
    if (entity.hasPosition()) {
        OnPosition(entity, entity.position().value);
    }
    if (entity.hasScale()) {
        OnScale(entity, entity.scale().value);
    }
    if (entity.hasRotation()) {
        OnRotation(entity, entity.rotation().value);
    }
    gameEntity = &entity;
}

void GameElementViewController::DeregisterListeners(GameEntity& entity) {
    // An emptied listener list is removed from the entity, so each list is checked before it is
    // touched.
    if (entity.hasPositionListener()) {
        entity.RemovePositionListener(static_cast<IPositionListener*>(this));
    }
    if (entity.hasScaleListener()) {
        entity.RemoveScaleListener(static_cast<IScaleListener*>(this));
    }
    if (entity.hasRotationListener()) {
        entity.RemoveRotationListener(static_cast<IRotationListener*>(this));
    }
    if (entity.hasDestroyedListener()) {
        entity.RemoveDestroyedListener(static_cast<IDestroyedListener*>(this));
    }
    if (entity.hasDestroyViewListener()) {
        entity.RemoveDestroyViewListener(static_cast<IDestroyViewListener*>(this));
    }
}

void GameElementViewController::Hide() {
    // Does nothing before the first registration or once the entity is gone.
    if (GameEntity* entity = gameEntity.Get()) {
        GameplayServices::View().ReturnView(*entity);
    }
}

void GameElementViewController::OnPosition(GameEntity& /*entity*/, Engine::Vector3 value) {
    GetTransform().SetLocalPosition(value);
}

void GameElementViewController::OnScale(GameEntity& /*entity*/, Engine::Vector3 value) {
    GetTransform().SetLocalScale(value);
}

void GameElementViewController::OnRotation(GameEntity& /*entity*/, Engine::Vector3 value) {
    GetTransform().SetLocalEulerAngles(value);
}

void GameElementViewController::OnDestroyed(GameEntity& /*entity*/) {
    Hide();
}

void GameElementViewController::OnDestroyView(GameEntity& /*entity*/) {
    Hide();
}

void GameElementViewController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<GameElementViewController>(
        "GameElementViewController");
}
