#include "framework/pools/SceneObjectPool.h"

#include <algorithm>

#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Utils {

using Engine::SceneObject;

SceneObjectPool& SceneObjectPool::Instance() {
    static SceneObjectPool instance;
    return instance;
}

SceneObject* SceneObjectPool::LoadTemplate(std::string_view path) {
    if (auto it = pathResourceCache.find(path); it != pathResourceCache.end()) {
        if (SceneObject* cached = it->second.Get()) {
            return cached;
        }
        pathResourceCache.erase(it); // the template went away: load it again
    }
    SceneObject* loaded = Engine::SceneTemplates::Load(path);
    if (loaded == nullptr) {
        Dbg::Log("Resource can not found. Path: " + std::string(path), "FF0000");
        return nullptr;
    }
    pathResourceCache.insert_or_assign(std::string(path), Item(loaded));
    return loaded;
}

TemplateInstancePool& SceneObjectPool::PoolFor(SceneObject& model) {
    auto it = pools.find(&model);
    // A pool under the same address but for a template that is gone belongs to that old template.
    if (it != pools.end() && it->second->Model() == Item(&model)) {
        return *it->second;
    }
    // Copies go to the top level of the active scene, created but never enabled until their user
    // activates them: a copy made only to wait inactive needs no enable and disable in between.
    auto entry = std::make_unique<TemplateInstancePool>(
        model, [](SceneObject& from) { return SceneObject::InstantiateInactive(from); });
    TemplateInstancePool& ref = *entry;
    pools[&model] = std::move(entry);
    return ref;
}

SceneObject* SceneObjectPool::GetSceneObject(std::string_view path) {
    SceneObject* model = LoadTemplate(path);
    return model != nullptr ? GetSceneObject(*model) : nullptr;
}

SceneObject* SceneObjectPool::GetSceneObject(SceneObject& model) {
    if (!model.IsAlive()) {
        Dbg::LogError("Scene object pool: the template '" + model.Name() + "' has been destroyed");
        return nullptr;
    }
    TemplateInstancePool& entry = PoolFor(model);
    const Item modelHandle = entry.Model();
    SceneObject* instance = entry.Get();
    if (instance == nullptr) {
        return nullptr;
    }
    if (instanceResourceMap.size() >= purgeAt) {
        ForgetDestroyed();
    }
    instanceResourceMap.insert_or_assign(instance, HandedOut{Item(instance), modelHandle});
    return instance;
}

void SceneObjectPool::PoolSceneObject(SceneObject* instance) {
    if (instance == nullptr) {
        return;
    }
    auto it = instanceResourceMap.find(instance);
    if (it == instanceResourceMap.end()) {
        return;
    }
    // The recorded handle says whether the object still lives: the pointer given may be to one
    // destroyed and freed with its scene, so it is never read.
    if (it->second.instance.Get() == nullptr) {
        instanceResourceMap.erase(it);
        return;
    }
    SceneObject* model = it->second.model.Get();
    auto poolIt = model != nullptr ? pools.find(model) : pools.end();
    if (poolIt == pools.end() || !(poolIt->second->Model() == it->second.model)) {
        return;
    }
    instanceResourceMap.erase(it);
    poolIt->second->Pool(*instance);
}

void SceneObjectPool::Warm(std::string_view path, int amount) {
    SceneObject* model = LoadTemplate(path);
    if (model == nullptr) {
        return;
    }
    PoolFor(*model).Warm(amount);
}

std::size_t SceneObjectPool::HandedOutCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : instanceResourceMap) {
        if (entry.instance) {
            ++count;
        }
    }
    return count;
}

std::size_t SceneObjectPool::WaitingCount(const SceneObject& model) const {
    auto it = pools.find(&model);
    return it != pools.end() ? it->second->Count() : 0;
}

void SceneObjectPool::ForgetDestroyed() {
    std::erase_if(instanceResourceMap, [](const auto& entry) { return !entry.second.instance; });
    std::erase_if(pools, [](const auto& entry) { return !entry.second->Model(); });
    purgeAt = std::max<std::size_t>(64, instanceResourceMap.size() * 2);
}

void SceneObjectPool::Reset() {
    pools.clear();
    instanceResourceMap.clear();
    pathResourceCache.clear();
    purgeAt = 64;
}

} // namespace Tolv::Framework::Utils
