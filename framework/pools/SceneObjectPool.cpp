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
    for (const Remembered& entry : lastAsked) {
        if (entry.path == path) {
            if (SceneObject* model = entry.model.Get()) {
                return model;
            }
        }
    }
    if (auto it = pathResourceCache.find(path); it != pathResourceCache.end()) {
        if (SceneObject* cached = it->second.Get()) {
            RememberLast(path, it->second);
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
    RememberLast(path, Item(loaded));
    return loaded;
}

void SceneObjectPool::RememberLast(std::string_view path, const Item& model) {
    Remembered& entry = lastAsked[nextRemembered];
    nextRemembered = (nextRemembered + 1) % lastAsked.size();
    entry.path.assign(path);
    entry.model = model;
}

SceneObjectPool::Pool& SceneObjectPool::PoolFor(SceneObject& model) {
    auto it = pools.find(&model);
    // A pool under the same address but for a template that is gone belongs to that old template.
    if (it != pools.end() && it->second.pool->Model().Raw() == &model &&
        it->second.pool->Model().RawToken() == model.Token()) {
        return it->second;
    }
    // Copies go to the top level of the active scene, created but never enabled until their user
    // activates them: a copy made only to wait inactive needs no enable and disable in between.
    auto entry = std::make_unique<TemplateInstancePool>(
        model, [](SceneObject& from) { return SceneObject::InstantiateInactive(from); });
    poolsByNumber.reserve(poolsByNumber.size() + 1);
    Pool& slot = pools[&model];
    if (slot.number != 0) {
        poolsByNumber[slot.number - 1] = nullptr; // the old template's pool
    }
    poolsByNumber.push_back(entry.get());
    slot.pool = std::move(entry);
    slot.number = static_cast<std::uint32_t>(poolsByNumber.size());
    return slot;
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
    const Pool& entry = PoolFor(model);
    const std::uint32_t number = entry.number;
    SceneObject* instance = entry.pool->Get();
    if (instance == nullptr) {
        return nullptr;
    }
    if (instanceResourceMap.Size() >= purgeAt) {
        ForgetDestroyed();
    }
    instanceResourceMap.Set(instance, HandedOut{instance->Token(), number});
    return instance;
}

void SceneObjectPool::PoolSceneObject(SceneObject* instance) {
    if (instance == nullptr) {
        return;
    }
    HandedOut* record = instanceResourceMap.Find(instance);
    if (record == nullptr) {
        return;
    }
    // The recorded life token says whether the object still lives: the pointer given may be to
    // one destroyed and freed with its scene, so it is never read.
    if (!record->Alive()) {
        instanceResourceMap.Erase(instance);
        return;
    }
    TemplateInstancePool* pool =
        record->pool - 1 < poolsByNumber.size() ? poolsByNumber[record->pool - 1] : nullptr;
    if (pool == nullptr || pool->Model().Get() == nullptr) {
        return;
    }
    instanceResourceMap.Erase(instance);
    pool->Pool(*instance);
}

void SceneObjectPool::Warm(std::string_view path, int amount) {
    SceneObject* model = LoadTemplate(path);
    if (model == nullptr) {
        return;
    }
    PoolFor(*model).pool->Warm(amount);
}

std::size_t SceneObjectPool::HandedOutCount() const {
    std::size_t count = 0;
    instanceResourceMap.ForEach([&](const HandedOut& entry) {
        if (entry.Alive()) {
            ++count;
        }
    });
    return count;
}

std::size_t SceneObjectPool::WaitingCount(const SceneObject& model) const {
    auto it = pools.find(&model);
    return it != pools.end() ? it->second.pool->Count() : 0;
}

void SceneObjectPool::ForgetDestroyed() {
    // Only a table that holds destroyed instances is filed again.
    bool anyGone = false;
    instanceResourceMap.ForEach(
        [&](const HandedOut& entry) { anyGone = anyGone || !entry.Alive(); });
    if (anyGone) {
        instanceResourceMap.KeepIf([](const HandedOut& entry) { return entry.Alive(); });
    }
    std::erase_if(pools, [this](const auto& entry) {
        if (entry.second.pool->Model()) {
            return false;
        }
        poolsByNumber[entry.second.number - 1] = nullptr;
        return true;
    });
    purgeAt = std::max<std::size_t>(64, instanceResourceMap.Size() * 2);
}

void SceneObjectPool::Reset() {
    pools.clear();
    poolsByNumber.clear();
    instanceResourceMap.Clear();
    pathResourceCache.clear();
    lastAsked = {};
    nextRemembered = 0;
    purgeAt = 64;
}

} // namespace Tolv::Framework::Utils
