#pragma once
// A scene object that shows a Game entity.

class GameEntity;
class GameContext;

class IView {
public:
    virtual ~IView() = default;
    // Binds the object to the entity.
    virtual void Link(GameEntity& entity, GameContext& context) = 0;
    virtual void Show() = 0;
};
