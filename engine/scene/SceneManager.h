#pragma once
// The scenes that are loaded now, the active one (where new objects go), the scene whose objects
// survive scene loads, and the per-frame drive of the components in them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/memory/LargeBlocks.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneObject;
class Component;
class FrameDriver;

enum class LoadSceneMode {
    Single,   // unloads every other scene (except the one that survives loads) first
    Additive, // adds the scene to the loaded ones
};

class SceneManager {
public:
    struct Constants {
        static constexpr const char* PERSISTENT_SCENE_NAME = "PersistentObjects";
        static constexpr const char* DEFAULT_SCENE_NAME = "Main";
    };

    static SceneManager& Instance();

    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    /// Scenes in load order; the scene of objects kept across loads is not listed.
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(const std::string& name) const;
    /// Where KeepAcrossSceneLoads puts objects; never unloaded by a scene load.
    Scene& PersistentScene();

    /// Makes a new empty scene (unloading the others first for Single) and returns it; a Single
    /// load makes it the active scene. Scene contents are filled by the scene loader on top.
    Scene& CreateScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Destroys every object of the scene and forgets it; the active scene moves to the first
    /// remaining one (a new empty default scene when none remains).
    void UnloadScene(Scene& scene);

    // Frame drive, called by the frame driver in this order each frame.
    /// OnStart for the components made live since the last call.
    void StartPending();
    /// StartPending, then OnUpdate for every started live one.
    void RunUpdate();
    /// StartPending, then OnFixedUpdate for every started live one (once per fixed step).
    void RunFixedUpdate();
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();
    /// Frees objects and components destroyed during the frame.
    void FlushDestroyed();

    /// Drives the scenes from this frame driver's phases (done by itself for the current driver
    /// whenever a component becomes live).
    void Connect(FrameDriver& driver);
    void Disconnect();

    /// Destroys every scene (the persistent one too) and starts again with one empty default scene.
    void Reset();

    std::size_t LiveComponentCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneCopier;

    SceneManager();
    ~SceneManager();

    // Makes the component live or not as `objectLive && enabled` says, with its callbacks.
    void UpdateLife(Component& component, bool objectLive);
    // OnCreated alone, for a component that would be live as `objectLive` says and was never
    // created; it does not become live.
    void Create(Component& component, bool objectLive);
    void BecameLive(Component& component);
    // `objectStopped`: its object was deactivated or destroyed, which also ends its routines.
    void StoppedLive(Component& component, bool objectStopped);
    void StopRoutines(Component& component);
    void Queue(Component& component);
    void ForgetQueued(Component& component);
    void EnsureConnected();
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);
    // Marks the component's entry in the live list with the passes its type takes no part in.
    void SkipInPasses(Component& component);
    // Calls `call` for every live component whose entry has none of the `skip` marks.
    template <class F>
    void ForEachLive(std::uintptr_t skip, F&& call);
    void Compact();
    static Component* LiveComponent(std::uintptr_t entry) {
        return reinterpret_cast<Component*>(entry & ~MARKS);
    }
    static std::uintptr_t LiveEntry(const Component& component);

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    // Every live component: on a large board a million of them, mapped in huge pages. Each entry
    // is the component's address with marks in its low bits for the per-frame passes its type has
    // no callback for, so that those passes step over it without reading the component (most of
    // a board's components are drawn or hit, not updated).
    static constexpr std::uintptr_t NO_UPDATE = 1;
    static constexpr std::uintptr_t NO_FIXED_UPDATE = 2;
    static constexpr std::uintptr_t MARKS = NO_UPDATE | NO_FIXED_UPDATE;
    std::vector<std::uintptr_t, LargeBlocks::Allocator<std::uintptr_t>> live;
    std::size_t liveHoles = 0;
    int iterating = 0;
    // Components made live and not yet started, each listed once (Component::inStartQueue); one freed
    // while it waits is taken off (ForgetQueued), so the list holds plain pointers.
    std::vector<Component*> pendingStart;
    // The list StartPending is working through, while it does.
    std::vector<Component*>* starting = nullptr;
    // The storage of the list worked through last, kept for the next list, so that a board whose
    // components start by the hundred thousand does not grow a new list from nothing every frame.
    std::vector<Component*> spareStartList;
    std::vector<std::unique_ptr<SceneObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
    FrameDriver* connectedDriver = nullptr;
    std::vector<Subscription> driverHooks;
    std::weak_ptr<void> driverProbe;
};

} // namespace Engine
