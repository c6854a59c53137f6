#pragma once
// Views of Game entities taken from the shared scene-object pool by the entity's Prefab path.
// A new view stands at world position (1, 1, 1) with no rotation until its entity places it; it
// is linked to the entity (View component, the object's entity link), its event listeners are
// registered (applying the entity's present position, scale and rotation), the entity behaviours
// of its tree get Game entities of their own, and it is shown. ReturnView undoes all of it and
// hands the object back to the pool.
//
// A path the pool cannot load gives the entity no view. A view whose object has been destroyed
// elsewhere (with its scene) is only unlinked from its entity when it is handed back.

#include <memory>

#include "engine/scene/Object.h"
#include "framework/pools/InstanceTable.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/services/IViewService.h"
#include "gameplay/view/ViewController.h"

class ViewServiceWithPool final : public IViewService {
public:
    class Constants {
    public:
        // Where a new view stands before its entity places it (not the origin, so that an
        // unplaced view is easy to tell).
        static constexpr Engine::Vector3 START_POSITION{1.0f, 1.0f, 1.0f};
    };

    void AddView(DataModel::GameEntity& entity, DataModel::GameContext& context) override;
    void ReturnView(DataModel::GameEntity& entity) override;

    // Takes the shared pool.
    void OnInit() override;
    void OnDestroy() override {}

private:
    Tolv::Framework::Utils::SceneObjectPool* pool = nullptr;
    // The views handed out, each with its life token, so that one destroyed meanwhile is never
    // touched.
    Tolv::Framework::Utils::InstanceTable<Engine::LifeTokenRef> views;
};
