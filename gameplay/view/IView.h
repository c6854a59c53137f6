#pragma once
// A scene object that shows a Game entity.

namespace DataModel {
class GameEntity;
class GameContext;
} // namespace DataModel

class IView {
public:
    virtual ~IView() = default;
    // Binds the object to the entity.
    virtual void Link(DataModel::GameEntity& entity, DataModel::GameContext& context) = 0;
    virtual void Show() = 0;
};
