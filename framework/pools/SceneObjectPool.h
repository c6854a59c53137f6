#pragma once
// The one process-wide pool of scene objects: inactive copies of templates, found as the template
// itself or by its resource path, handed out and taken back. The pool owns none of them; it holds
// handles, so an instance or template destroyed elsewhere (for example with its scene) is never
// handed out again and a template destroyed that way is loaded afresh.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/InstanceTable.h"
#include "framework/pools/TemplateInstancePool.h"

namespace Tolv::Framework::Utils {

class SceneObjectPool {
public:
    static SceneObjectPool& Instance();

    /// An inactive instance of the template stored at a resource path, or null when no template
    /// loads from there (an information line in red; nothing is cached, so the next call tries
    /// again).
    Engine::SceneObject* GetSceneObject(std::string_view path);
    /// An inactive instance of the template: the one returned last, or a new copy at the top level
    /// of the active scene.
    Engine::SceneObject* GetSceneObject(Engine::SceneObject& model);
    /// Takes back an instance this pool handed out: deactivates it and stacks it for reuse (it
    /// keeps its parent and placement). Anything else is left alone, silently.
    void PoolSceneObject(Engine::SceneObject* instance);
    /// Makes `amount` instances of the template at a path in advance; nothing when none loads.
    void Warm(std::string_view path, int amount);

    /// Instances handed out and not yet taken back (destroyed ones not counted).
    std::size_t HandedOutCount() const;
    /// Instances waiting in the pool of a template (destroyed ones included until they are met).
    std::size_t WaitingCount(const Engine::SceneObject& model) const;

    /// Forgets every pool, instance and path (tests; the objects themselves are left alone).
    void Reset();

private:
    using Item = Engine::Handle<Engine::SceneObject>;
    // A board hands out hundreds of thousands of instances, so a record keeps only what taking
    // one back needs: whether the instance still lives, and the number of its template's pool.
    struct HandedOut {
        Engine::LifeTokenRef instance;
        std::uint32_t pool = 0; // its place in poolsByNumber, plus one
        bool Alive() const { return instance.Alive(); }
    };
    struct Pool {
        std::unique_ptr<TemplateInstancePool> pool;
        std::uint32_t number = 0;
    };

    SceneObjectPool() = default;
    Engine::SceneObject* LoadTemplate(std::string_view path);
    Pool& PoolFor(Engine::SceneObject& model);
    void ForgetDestroyed();
    void RememberLast(std::string_view path, const Item& model);

    std::unordered_map<const Engine::SceneObject*, Pool> pools;
    // Each pool made since the last reset by its number (null once it is dropped); numbers are
    // not given twice, so a record of a dropped pool never finds another template's.
    std::vector<TemplateInstancePool*> poolsByNumber;
    InstanceTable<HandedOut> instanceResourceMap;
    // Looked up by the path as given, without copying it into a string first.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>{}(path);
        }
    };
    std::unordered_map<std::string, Item, PathHash, std::equal_to<>> pathResourceCache;
    // The last paths looked up with their templates: a board asks for a few paths over and over
    // (a unit's view, then its model, then the next unit's view), and finds them here without
    // hashing the path.
    struct Remembered {
        std::string path;
        Item model;
    };
    std::array<Remembered, 4> lastAsked;
    std::size_t nextRemembered = 0;
    std::size_t purgeAt = 64;
};

} // namespace Tolv::Framework::Utils
