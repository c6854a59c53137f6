#include "dev_tools/map_editor/services/AssetService.h"

#include "dev_tools/map_editor/services/AssetConstants.h"
#include "engine/core/Resources.h"
#include "framework/debug/Dbg.h"
#include "framework/pools/SceneObjectPool.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;
using Framework::Utils::SceneObjectPool;

void AssetService::OnInit() {
    pool = &SceneObjectPool::Instance();
}

Engine::SceneObject* AssetService::GetAsset(const std::string& path) {
    if (pool == nullptr) {
        OnInit();
    }
    if (!path.empty() && Engine::Resources::Exists(path)) {
        if (Engine::SceneObject* object = pool->GetSceneObject(path)) {
            return object;
        }
    }
    Dbg::Log("Asset cannot found, loading default tile", "00CD00");
    return pool->GetSceneObject(std::string(AssetConstants::PREFAB_FOLDER) +
                                AssetConstants::GENERIC_TILE);
}

void AssetService::ReturnAsset(Engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    if (pool == nullptr) {
        OnInit();
    }
    pool->PoolSceneObject(object);
}

} // namespace Tolv::MapEditor
