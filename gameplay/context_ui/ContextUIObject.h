#pragma once
// The behaviour on a world-anchored UI widget's template: shown for an owner entity, placed by
// viewport points inside the nearest rect transform above it. Widgets come from a pool and go
// back to it, so OnHide must leave a widget ready for its next Show. Derived widgets fill the
// OnShow and OnHide hooks.

#include "data_model/generated/Game/GameEntity.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class ContextUIObject : public Engine::Component {
public:
    // Finds its context parent, remembers the owner, activates the object and calls OnShow.
    void Show(DataModel::GameEntity& shownFor);
    // Places the widget at a viewport point of its context parent's rectangle.
    virtual void RePosition(Engine::Vector2 viewportPoint);
    void Hide() { OnHide(); }

    virtual void OnShow() {}
    virtual void OnHide() {}

    // The owner while it lives.
    DataModel::GameEntity* Owner() const { return gameEntity.Get(); }
    // The nearest object with a rect transform at or above the widget's parent, or null.
    Engine::SceneObject* ContextParent() const { return contextParent.Get(); }

    static void RegisterType();

protected:
    Engine::Handle<Engine::SceneObject> contextParent;
    Engine::Ecs::EntityHandle<DataModel::GameEntity> gameEntity;
};
