#pragma once
// The base of the views of board entities: it follows its entity's Position, Scale and Rotation
// through their events (placing itself at once when it registers) and hands itself back to the
// view service when the entity is flagged Destroyed or DestroyView. Views of particular entities
// derive from it and override the hooks.

#include "data_model/generated/Game/GameEntity.h"
#include "data_model/generated/listeners/IDestroyViewListener.h"
#include "data_model/generated/listeners/IDestroyedListener.h"
#include "data_model/generated/listeners/IPositionListener.h"
#include "data_model/generated/listeners/IRotationListener.h"
#include "data_model/generated/listeners/IScaleListener.h"
#include "engine/ecs/EntityHandle.h"
#include "gameplay/view/IEventListener.h"
#include "gameplay/view/ViewController.h"

class GameElementViewController : public ViewController,
                                  public IEventListener,
                                  public DataModel::IPositionListener,
                                  public DataModel::IScaleListener,
                                  public DataModel::IRotationListener,
                                  public DataModel::IDestroyedListener,
                                  public DataModel::IDestroyViewListener {
public:
    // Activates the object only while its link holds a live entity.
    void Show() override;

    // Subscribes to the five events, applies the entity's present position, scale and rotation,
    // and remembers the entity.
    void RegisterListeners(DataModel::GameEntity& entity) override;
    // Unsubscribes from the five events (an emptied listener list is removed).
    void DeregisterListeners(DataModel::GameEntity& entity) override;

    // Hands the view back to the view service.
    virtual void Hide();

    void OnPosition(DataModel::GameEntity& entity, Engine::Vector3 value) override;
    void OnScale(DataModel::GameEntity& entity, Engine::Vector3 value) override;
    void OnRotation(DataModel::GameEntity& entity, Engine::Vector3 value) override;
    void OnDestroyed(DataModel::GameEntity& entity) override;
    void OnDestroyView(DataModel::GameEntity& entity) override;

    // The entity this view follows, while it lives.
    DataModel::GameEntity* Entity() const { return gameEntity.Get(); }

    static void RegisterType();

protected:
    // The scene's callback of the same name stays reachable beside the entity event.
    using Engine::Component::OnDestroyed;

    Engine::Ecs::EntityHandle<DataModel::GameEntity> gameEntity;
};
