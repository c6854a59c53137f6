/*
 * Lends out scene objects from the shared pool and takes them back, fetching the pool on first use
 * if OnInit has not run.
 */
#include "dev_tools/map_editor/services/AssetService.h"

#include "dev_tools/map_editor/services/AssetConstants.h"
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
    // The pool keeps the templates it loaded; a path found missing once is not looked up again.
    if (!path.empty() && missing.count(path) == 0) {
        if (Engine::SceneObject* object = pool->GetSceneObject(path)) {
            return object;
        }
        // From now on this path goes straight to the generic tile. An empty path does so without
        // being recorded.
        missing.insert(path);
    }
    Dbg::Log("Asset cannot found, loading default tile", "00CD00");
    // The generic tile may fail to load as well, so callers still have to test for null.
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
