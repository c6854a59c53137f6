#pragma once
// Where the editor's view objects come from and go back to.

#include <string>

#include "framework/services/IService.h"

namespace Engine {
class SceneObject;
}

namespace Tolv::MapEditor {

class IAssetService : public Framework::Services::IService {
public:
    /// The parent that objects given back to the editor hang under (null: the scene root).
    virtual Engine::SceneObject* GetParentTransform() = 0;
    /// An inactive object of the template at a resource path, or of the generic tile when that
    /// template cannot be found; null when neither loads.
    virtual Engine::SceneObject* GetAsset(const std::string& path) = 0;
    virtual void ReturnAsset(Engine::SceneObject* object) = 0;
};

} // namespace Tolv::MapEditor
