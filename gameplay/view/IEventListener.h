#pragma once
// A view component that follows its entity through the entity's change events: the view service
// registers it when the view is placed and deregisters it when the view is handed back.

namespace DataModel {
class GameEntity;
} // namespace DataModel

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void RegisterListeners(DataModel::GameEntity& entity) = 0;
    virtual void DeregisterListeners(DataModel::GameEntity& entity) = 0;
};
