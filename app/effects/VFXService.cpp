/*
 * Takes effect objects from the shared pool, shows them and tracks them by id until they complete.
 * Both Play overloads meet in AddVFX, which hooks OnCompleted to the view; that handler drops the
 * id and gives the object back. Cancel only tells the view, and the entry stays until Completed is
 * raised.
 */
#include "app/effects/VFXService.h"

#include "app/effects/PlayVFX.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/pools/SceneObjectPool.h"

using Tolv::Framework::Utils::SceneObjectPool;

std::int32_t VFXService::Play(std::string_view resourcePath, Engine::Vector3 position,
                              Engine::SceneObject* parent) {
    return AddVFX(SceneObjectPool::Instance().GetSceneObject(resourcePath), position, parent);
}

std::int32_t VFXService::Play(Engine::SceneObject& model, Engine::Vector3 position,
                              Engine::SceneObject* parent) {
    return AddVFX(SceneObjectPool::Instance().GetSceneObject(model), position, parent);
}

std::int32_t VFXService::AddVFX(Engine::SceneObject* object, Engine::Vector3 position,
                                Engine::SceneObject* parent) {
    if (object == nullptr) {
        return -1;
    }
    VFXView* view = object->GetComponent<VFXView>();
    if (view == nullptr) {
        Tolv::Framework::Utils::Dbg::LogError(object->Name() + " has no VFXView component");
        return -1;
    }
    // A pooled object can return with this listener still attached; a second one would pool it
    // twice.
    view->Completed.AddUnique({this, &VFXService::OnCompleted});
    const std::int32_t id = counter++;
    // Entered before Show, so a view that completes within Show already finds its entry to erase.
    vfxMap[id] = view;
    object->SetParent(parent, false);
    object->GetTransform().SetLocalPosition(position);
    // Clears whatever scale the object's last use left.
    object->GetTransform().SetLocalScale({1, 1, 1});
    view->Show(id);
    return id;
}

void VFXService::Cancel(std::int32_t id) {
    if (auto found = vfxMap.find(id); found != vfxMap.end()) {
        if (VFXView* view = found->second.Get()) {
            view->Cancel();
        }
    }
}

bool VFXService::IsCompleted(std::int32_t id) const {
    const auto found = vfxMap.find(id);
    // A destroyed view counts as completed, so nobody waits on its id for ever.
    return found == vfxMap.end() || found->second.Get() == nullptr;
}

void VFXService::OnCompleted(VFXView& view) {
    vfxMap.erase(view.ID());
    SceneObjectPool::Instance().PoolSceneObject(&view.GetSceneObject());
}

void VFXService::OnInit() {
    VFXView::RegisterType();
    PlayVFX::RegisterType();
}
