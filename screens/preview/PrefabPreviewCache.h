#pragma once
// The pictures of templates shared by every preview: one render per template and needed size,
// one render at a time, counted handles from a pool, and a picture freed 10 seconds (unscaled)
// after its last handle was given back. It lives on its own scene object, "_PrefabPreviewCache",
// made on first use and kept across scene loads.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/pools/ObjectPool.h"
#include "screens/preview/PrefabPreviewDefinition.h"
#include "screens/preview/PrefabPreviewGenerator.h"

class PrefabPreviewCache final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* OBJECT_NAME = "_PrefabPreviewCache";
        /// Unscaled seconds a picture is kept after its last handle was given back.
        static constexpr float TIME_TO_DESTROY = 10.0f;
        static constexpr int HANDLE_ID_MODULUS = 2147483647;
    };

    using TextureCallback = std::function<void(const std::shared_ptr<Engine::Texture>&)>;

    /// A requester's claim on a template's picture. Borrowed from the cache: give it back with
    /// ReturnHandle and use it no more.
    class TextureHandle {
    public:
        int id = -1;
        PrefabPreviewDefinition definition;
        TextureCallback onTextureUpdate;

        void Reset() {
            id = -1;
            definition = {};
            onTextureUpdate = nullptr;
        }
    };

    /// One template's picture and the handles that use it.
    class CacheData {
    public:
        std::vector<std::unique_ptr<TextureHandle>> handles;
        /// The largest definition rendered or to be rendered.
        PrefabPreviewDefinition definition;
        std::shared_ptr<Engine::Texture> texture2D;
        float timeToDestroy = 0.0f;

        bool Used() const { return !handles.empty(); }
        std::size_t UsageCount() const { return handles.size(); }
        const PrefabPreviewDefinition& Definition() const { return definition; }
        const std::shared_ptr<Engine::Texture>& Texture2D() const { return texture2D; }

        /// Adds the handle (calling it with the picture when there is one); true when it asks for
        /// a picture at least as large on both sides and not the same size, which it becomes.
        bool AddHandle(std::unique_ptr<TextureHandle> handle);
        /// Takes the handle out; null when it is not one of this entry's.
        std::unique_ptr<TextureHandle> RemoveHandle(const TextureHandle* handle);
        /// Keeps the new picture in place of the old one and calls every handle with it.
        void UpdateTexture(std::shared_ptr<Engine::Texture> texture);
    };

    int lastHandleId = 0;

    PrefabPreviewCache();
    PrefabPreviewCache(const PrefabPreviewCache&) = delete;
    ~PrefabPreviewCache() override;

    /// The single cache, made on first use.
    static PrefabPreviewCache& Instance();
    /// The cache when it exists, else null (for giving handles back while the scene world goes).
    static PrefabPreviewCache* Existing() { return instance.Get(); }

    const std::map<std::string, CacheData, std::less<>>& Cache() const { return cache; }

    /// A handle on the picture of the definition's template. `onTextureUpdate` is called with
    /// the picture whenever one for the template is ready or replaced, possibly before this
    /// returns. Sides below one pixel are asked for as one.
    TextureHandle* GetPreview(PrefabPreviewDefinition definition, TextureCallback onTextureUpdate);
    /// The requester no longer needs the picture; a handle this cache did not hand out (or gave
    /// back already) is ignored.
    void ReturnHandle(TextureHandle* handle);

    /// Renders waiting behind the one running.
    std::size_t QueuedCount() const { return operationQueue.size(); }
    bool IsRendering() const { return activeOperation != nullptr; }
    /// The generator, once the first request made it.
    PrefabPreviewGenerator* Generator() const { return generator.get(); }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnAppQuit() override;

private:
    TextureHandle* CreateHandle(const PrefabPreviewDefinition& definition,
                                TextureCallback onTextureUpdate);
    void AddToCache(std::unique_ptr<TextureHandle> handle,
                    const PrefabPreviewDefinition& definition);
    void CreateNewTexture(const PrefabPreviewDefinition& definition);
    void DequeueNext();
    static Engine::Routine ExecuteOperation(Engine::Handle<PrefabPreviewCache> self,
                                            PrefabPreviewDefinition op);
    void FinishOperation(const PrefabPreviewDefinition& op,
                         std::shared_ptr<Engine::Texture> texture);

    static inline Engine::Handle<PrefabPreviewCache> instance;

    std::map<std::string, CacheData, std::less<>> cache;
    std::unique_ptr<PrefabPreviewDefinition> activeOperation;
    std::unique_ptr<PrefabPreviewGenerator> generator;
    std::vector<PrefabPreviewDefinition> operationQueue;
    std::vector<std::string> removedCachedPreviewsBuffer;
    Tolv::Framework::Utils::ObjectPool<std::unique_ptr<TextureHandle>> handlePool;
};
