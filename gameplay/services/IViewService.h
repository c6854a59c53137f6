#pragma once
// Views of Game entities as gameplay asks for them: the application's pooled view service
// implements it. AddView gives the entity a scene object made from its Prefab path, linked to the
// entity and following it; ReturnView unlinks the view and hands the object back to its pool.

#include "framework/services/IService.h"

namespace DataModel {
class GameEntity;
class GameContext;
} // namespace DataModel

class IViewService : public Tolv::Framework::Services::IService {
public:
    virtual void AddView(DataModel::GameEntity& entity, DataModel::GameContext& context) = 0;
    virtual void ReturnView(DataModel::GameEntity& entity) = 0;
};
