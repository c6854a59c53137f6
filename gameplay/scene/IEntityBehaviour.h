#pragma once
// A scene component that stands for a Game entity of its own: when its scene has loaded, or when
// the view it belongs to has been placed, the scene service makes one new Game entity for its
// object and calls Initialize with it (once per object, on each such component in order).

namespace DataModel {
class GameEntity;
} // namespace DataModel

class IEntityBehaviour {
public:
    virtual ~IEntityBehaviour() = default;
    virtual void Initialize(DataModel::GameEntity& entity) = 0;
};
