#pragma once
// The editor's asset service over the shared scene-object pool: nothing is destroyed while the
// editor runs, every view object is handed back for reuse.

#include <string>
#include <unordered_set>

#include "dev_tools/map_editor/services/IAssetService.h"

namespace Tolv::Framework::Utils {
class SceneObjectPool;
}

namespace Tolv::MapEditor {

class AssetService final : public IAssetService {
public:
    void OnInit() override;
    void OnDestroy() override {}

    Engine::SceneObject* GetParentTransform() override { return nullptr; }
    Engine::SceneObject* GetAsset(const std::string& path) override;
    void ReturnAsset(Engine::SceneObject* object) override;

private:
    Framework::Utils::SceneObjectPool* pool = nullptr;
    std::unordered_set<std::string> missing;
};

} // namespace Tolv::MapEditor
