#pragma once
// A part of a unit's own model that follows the unit while its building shows it.

namespace DataModel {
class GameEntity;
}

class IBuildingView {
public:
    virtual ~IBuildingView() = default;
    virtual void Show(DataModel::GameEntity& entity) = 0;
    virtual void Hide(DataModel::GameEntity& entity) = 0;
};
