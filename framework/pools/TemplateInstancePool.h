#pragma once
// Inactive copies of one template waiting for reuse, last returned first: the unit both the
// scene-object pool and the pooled lists keep per template. Copies destroyed elsewhere while they
// wait are skipped, never handed out.

#include <cstddef>
#include <functional>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/ObjectPool.h"

namespace Tolv::Framework::Utils {

class TemplateInstancePool {
public:
    /// Makes one copy of the template (where it goes is the caller's choice).
    using Cloner = std::function<Engine::SceneObject*(Engine::SceneObject& model)>;

    TemplateInstancePool(Engine::SceneObject& model, Cloner clone);

    const Engine::Handle<Engine::SceneObject>& Model() const { return model; }
    /// The copy returned last that is still alive, or a new inactive copy; null once the template
    /// itself is gone.
    Engine::SceneObject* Get();
    /// Deactivates the copy and stacks it.
    void Pool(Engine::SceneObject& instance) {
        pool.Pool(Engine::Handle<Engine::SceneObject>(&instance));
    }
    /// Makes `amount` inactive copies in advance.
    void Warm(int amount) { pool.Warm(amount); }
    /// Copies waiting (destroyed ones included until they are met).
    std::size_t Count() const { return pool.Count(); }

private:
    Engine::Handle<Engine::SceneObject> model;
    ObjectPool<Engine::Handle<Engine::SceneObject>> pool;
};

} // namespace Tolv::Framework::Utils
