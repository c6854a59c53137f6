#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "app/effects/VFXView.h"
#include "app/services/GameServiceInterfaces.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

/// Visual effects from the object pool: each shown at a place under a parent until its view
/// completes, then given back to the pool. Ids count up from 0 and are not reused.
class VFXService final : public IVFXService {
public:
    void OnInit() override;
    void OnDestroy() override {}

    std::int32_t Play(std::string_view resourcePath, Engine::Vector3 position,
                      Engine::SceneObject* parent = nullptr);
    std::int32_t Play(Engine::SceneObject& model, Engine::Vector3 position,
                      Engine::SceneObject* parent = nullptr);
    /// -1 without an object or without a VFXView on it (an error line then).
    std::int32_t AddVFX(Engine::SceneObject* object, Engine::Vector3 position,
                        Engine::SceneObject* parent);
    void Cancel(std::int32_t id);
    /// True when the id is not (or no longer) running.
    bool IsCompleted(std::int32_t id) const;

private:
    void OnCompleted(VFXView& view);

    std::map<std::int32_t, Engine::Handle<VFXView>> vfxMap;
    std::int32_t counter = 0;
};
