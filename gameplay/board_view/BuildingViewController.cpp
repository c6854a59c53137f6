/*
 * Borrows a pooled model for the unit's configuration entry, hangs it under the container and
 * hands the unit to the model's IBuildingView parts; Hide undoes this and gives the model back.
 * The handle currentObject carries the model from Show to Hide, and it has room for one model, so
 * each successful Show needs its Hide before the next.
 */
#include "gameplay/board_view/BuildingViewController.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/SceneObjectPool.h"
#include "framework/random_helpers/RandomUtils.h"
#include "gameplay/board_view/IBuildingView.h"

using namespace DataModel;
using Tolv::Framework::Utils::SceneObjectPool;

void BuildingViewController::Show() {
    GameElementViewController::Show();
    GameEntity* unit = Entity();
    Engine::SceneObject* parent = container.Get();
    // Without a unit, a container or a prefab the method stops before anything is borrowed, so
    // currentObject is left as it was and no clip plays.
    if (unit == nullptr || parent == nullptr || !unit->hasConfigId()) {
        return;
    }
    const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(
        Contexts::sharedInstance().config(), unit->configId().id);
    if (entry == nullptr || !entry->hasPrefab()) {
        return;
    }
    Engine::SceneObject* model = SceneObjectPool::Instance().GetSceneObject(entry->prefab().path);
    if (model == nullptr) {
        return;
    }
    // Its local placement is set next, so the world one need not be kept through the move.
    model->SetParent(parent, false);
    // A model from the pool can still carry the placement and scale of its last use, so all three
    // are put back before it is seen.
    model->GetTransform().SetLocalPosition({});
    model->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    model->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    model->SetActive(true);
    currentObject = Engine::Handle<Engine::SceneObject>(model);
    model->ForEachComponentBelow<IBuildingView>(true,
                                                [&](IBuildingView& part) { part.Show(*unit); });
    if (Engine::AnimationPlayer* player = anim.Get()) {
        const std::string& clip = unit->isNewUnit() ? newUnitClip : existingUnitClip;
        if (!clip.empty()) {
            player->Play(clip);
        }
    }
    // The facing goes on the container and not on the model, because a part such as UnitView
    // writes its own object's scale during a run and could overwrite a mirror set there.
    const float facing = static_cast<float>(Tolv::Framework::Utils::RandomUtils::Sign());
    parent->GetTransform().SetLocalScale({facing, 1.0f, 1.0f});
}

void BuildingViewController::Hide() {
    if (Engine::SceneObject* model = currentObject.Get()) {
        // The parts are told before the model is pooled, so they can drop their listeners on this
        // unit; with no entity left, the model still goes back.
        if (GameEntity* unit = Entity()) {
            model->ForEachComponentBelow<IBuildingView>(
                true, [&](IBuildingView& part) { part.Hide(*unit); });
        }
        SceneObjectPool::Instance().PoolSceneObject(model);
    }
    // Clearing the handle makes CurrentObject return null and keeps a second Hide from pooling the
    // same model twice.
    currentObject = Engine::Handle<Engine::SceneObject>();
    GameElementViewController::Hide();
}

void BuildingViewController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<BuildingViewController>("BuildingViewController")
        .Reference("container", &BuildingViewController::container)
        .Reference("anim", &BuildingViewController::anim)
        .Field("newUnitClip", &BuildingViewController::newUnitClip)
        .Field("existingUnitClip", &BuildingViewController::existingUnitClip);
}
