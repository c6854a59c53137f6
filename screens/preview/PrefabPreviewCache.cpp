/*
 * Hands out handles on template pictures and renders those pictures one at a time. GetPreview
 * fills a pooled handle, AddToCache files it under the template path, and CreateNewTexture queues
 * a render when the path is new or the wanted size grew. DequeueNext starts the front request as a
 * routine, ExecuteOperation draws it at the end of a frame, and FinishOperation passes the picture
 * on and starts the next. ReturnHandle starts an entry's countdown once no handle is left, and
 * OnUpdate drops the entry when it runs out.
 */
#include "screens/preview/PrefabPreviewCache.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Time.h"
#include "engine/random/Guid.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"

using Tolv::Framework::Utils::Dbg;

bool PrefabPreviewCache::CacheData::AddHandle(std::unique_ptr<TextureHandle> handle) {
    const Engine::Vector2Int wanted = handle->definition.size;
    const Engine::Vector2Int current = definition.size;
    // Neither side may shrink and at least one must grow: over 100x100, a request for 200x100
    // counts as larger, while 200x50 or 100x100 does not and shares the entry's picture.
    const bool larger = wanted.x >= current.x && wanted.y >= current.y && wanted != current;
    if (larger) {
        definition = handle->definition;
    }
    handles.push_back(std::move(handle));
    // A later requester of a rendered template gets the picture here, inside its GetPreview call
    // and before it has the handle pointer. The first handle of a new entry finds no picture and
    // waits for UpdateTexture.
    if (texture2D && handles.back()->onTextureUpdate) {
        // A copy: the callback may give handles back or ask for others.
        const TextureCallback callback = handles.back()->onTextureUpdate;
        callback(texture2D);
    }
    return larger;
}

std::unique_ptr<PrefabPreviewCache::TextureHandle>
PrefabPreviewCache::CacheData::RemoveHandle(const TextureHandle* handle) {
    for (auto it = handles.begin(); it != handles.end(); ++it) {
        if (it->get() == handle) {
            // Moved out before the erase, which would otherwise destroy the handle that
            // ReturnHandle still has to put into the pool.
            std::unique_ptr<TextureHandle> taken = std::move(*it);
            handles.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void PrefabPreviewCache::CacheData::UpdateTexture(std::shared_ptr<Engine::Texture> texture) {
    texture2D = std::move(texture);
    // By index, with the callback copied: a callback may give its handle back.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const TextureCallback callback = handles[i]->onTextureUpdate;
        if (callback) {
            callback(texture2D);
        }
    }
}

PrefabPreviewCache::PrefabPreviewCache()
    : handlePool([] { return std::make_unique<TextureHandle>(); },
                 [](std::unique_ptr<TextureHandle>& handle) { handle->Reset(); }) {
}

PrefabPreviewCache::~PrefabPreviewCache() = default;

PrefabPreviewCache& PrefabPreviewCache::Instance() {
    if (PrefabPreviewCache* existing = instance.Get()) {
        return *existing;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create(Constants::OBJECT_NAME);
    object->KeepAcrossSceneLoads();
    auto& made = object->AddComponent<PrefabPreviewCache>();
    instance = &made;
    return made;
}

PrefabPreviewCache::TextureHandle*
PrefabPreviewCache::GetPreview(PrefabPreviewDefinition definition,
                               TextureCallback onTextureUpdate) {
    if (!generator) {
        generator = std::make_unique<PrefabPreviewGenerator>();
    }
    // A texture cannot have a side of no pixels; an element not laid out yet asks for one.
    definition.size.x = std::max(1, definition.size.x);
    definition.size.y = std::max(1, definition.size.y);
    std::unique_ptr<TextureHandle> handle = handlePool.Get();
    // The sum is taken in 64 bits so that it cannot overflow. Ids run from 1 to 2147483646, then
    // 2147483647 % 2147483647 gives 0; -1 is left to handles that were reset.
    lastHandleId = static_cast<int>((static_cast<std::int64_t>(lastHandleId) + 1) %
                                    Constants::HANDLE_ID_MODULUS);
    handle->id = lastHandleId;
    handle->definition = definition;
    handle->onTextureUpdate = std::move(onTextureUpdate);
    // Taken before the move. The entry owns the handle through a unique_ptr, so this address stays
    // valid when the vector grows, until ReturnHandle takes the handle out.
    TextureHandle* borrowed = handle.get();
    AddToCache(std::move(handle), definition);
    return borrowed;
}

void PrefabPreviewCache::AddToCache(std::unique_ptr<TextureHandle> handle,
                                    const PrefabPreviewDefinition& definition) {
    auto found = cache.find(definition.prefabPath);
    if (found == cache.end()) {
        CacheData& entry = cache[definition.prefabPath];
        // The entry starts with the handle's own size, so AddHandle returns false here and the
        // first render has to be requested outright.
        entry.definition = definition;
        entry.AddHandle(std::move(handle));
        CreateNewTexture(definition);
        return;
    }
    if (found->second.AddHandle(std::move(handle))) {
        CreateNewTexture(found->second.definition);
    }
}

void PrefabPreviewCache::CreateNewTexture(const PrefabPreviewDefinition& definition) {
    bool queued = false;
    for (PrefabPreviewDefinition& waiting : operationQueue) {
        if (waiting.prefabPath != definition.prefabPath) {
            continue;
        }
        queued = true;
        const Engine::Vector2Int n = definition.size;
        // Waiting requests for one template merge: 64x64 followed by 128x64 becomes 128x64, while
        // 128x32 leaves it at 64x64. The running render has left the queue, so a larger request
        // made meanwhile is queued as a second render.
        if (n.x >= waiting.size.x && n.y >= waiting.size.y && n != waiting.size) {
            waiting.size = n;
        }
    }
    if (!queued) {
        operationQueue.push_back(definition);
    }
    DequeueNext();
}

void PrefabPreviewCache::DequeueNext() {
    if (activeOperation || operationQueue.empty()) {
        return;
    }
    PrefabPreviewDefinition next = std::move(operationQueue.front());
    operationQueue.erase(operationQueue.begin());
    activeOperation = std::make_unique<PrefabPreviewDefinition>(next);
    // Hosted on the cache's own object, which outlives scene loads: a render never outlives
    // the cache it reports to.
    StartRoutine(ExecuteOperation(Engine::Handle<PrefabPreviewCache>(this), std::move(next)));
}

Engine::Routine PrefabPreviewCache::ExecuteOperation(Engine::Handle<PrefabPreviewCache> self,
                                                     PrefabPreviewDefinition op) {
    auto texture =
        std::make_shared<Engine::Texture>(op.prefabPath + " - " + Engine::Guid::NewGuidText(),
                                          Engine::PixelBuffer(op.size.x, op.size.y));
    co_await Engine::WaitForEndOfFrame{};
    PrefabPreviewCache* cache = self.Get();
    if (cache == nullptr) {
        co_return;
    }
    bool rendered = false;
    // An exception leaving the routine would skip FinishOperation, leave activeOperation set and
    // keep the queue from moving on.
    try {
        const Engine::SceneObject* prefab = Engine::SceneTemplates::Load(op.prefabPath);
        if (prefab == nullptr) {
            Dbg::LogError("No template " + op.prefabPath + " to preview");
        } else {
            rendered = cache->generator->RenderPreview(*prefab, op.size.x, op.size.y, texture);
        }
    } catch (const std::exception& error) {
        Dbg::LogError("The preview of " + op.prefabPath + " failed: " + error.what());
    }
    cache->FinishOperation(op, rendered ? std::move(texture) : nullptr);
}

void PrefabPreviewCache::FinishOperation(const PrefabPreviewDefinition& op,
                                         std::shared_ptr<Engine::Texture> texture) {
    // Cleared before the callbacks run: one that asks for another picture can then start the next
    // render at once, and the DequeueNext below finds it active and does nothing. After a failed
    // render no callback runs and the old picture stays.
    activeOperation.reset();
    if (texture) {
        auto found = cache.find(op.prefabPath);
        // A render that finishes after its entry expired is dropped with its picture.
        if (found != cache.end()) {
            found->second.UpdateTexture(std::move(texture));
        }
    }
    DequeueNext();
}

void PrefabPreviewCache::ReturnHandle(TextureHandle* handle) {
    if (handle == nullptr) {
        return;
    }
    auto found = cache.find(handle->definition.prefabPath);
    if (found == cache.end()) {
        return;
    }
    std::unique_ptr<TextureHandle> taken = found->second.RemoveHandle(handle);
    if (!taken) {
        return;
    }
    if (!found->second.Used()) {
        found->second.timeToDestroy = Constants::TIME_TO_DESTROY;
    }
    handlePool.Pool(std::move(taken));
}

void PrefabPreviewCache::OnUpdate() {
    const auto elapsed = static_cast<float>(Engine::Time::UnscaledDeltaTime());
    for (auto& [path, entry] : cache) {
        if (entry.Used()) {
            continue;
        }
        entry.timeToDestroy -= elapsed;
        if (entry.timeToDestroy <= 0.0f) {
            entry.texture2D.reset();
            // Erasing inside the loop would invalidate its iterator, so expired paths are
            // collected and erased afterwards.
            removedCachedPreviewsBuffer.push_back(path);
        }
    }
    for (const std::string& path : removedCachedPreviewsBuffer) {
        cache.erase(path);
    }
    removedCachedPreviewsBuffer.clear();
}

void PrefabPreviewCache::OnDestroyed() {
    // This destroys the generator's camera object too, which is separate from the cache's own and
    // also survives scene loads.
    generator.reset();
}

void PrefabPreviewCache::OnAppQuit() {
    Engine::SceneObject::Destroy(&GetSceneObject());
}
