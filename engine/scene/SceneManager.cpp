#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SceneManager& SceneManager::Instance() {
    // Never destroyed: objects freed during static destruction (templates held by other
    // singletons) may still reach it.
    static SceneManager* instance = new SceneManager();
    return *instance;
}

SceneManager::SceneManager() {
    scenes.push_back(std::make_unique<Scene>(Constants::DEFAULT_SCENE_NAME));
    active = scenes.back().get();
    persistent = std::make_unique<Scene>(Constants::PERSISTENT_SCENE_NAME);
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::ActiveScene() {
    return *active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    active = &scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& s : scenes) {
        result.push_back(s.get());
    }
    return result;
}

Scene* SceneManager::FindScene(const std::string& name) const {
    for (const auto& s : scenes) {
        if (s->Name() == name) {
            return s.get();
        }
    }
    return persistent->Name() == name ? persistent.get() : nullptr;
}

Scene& SceneManager::PersistentScene() {
    return *persistent;
}

Scene& SceneManager::CreateScene(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old = LoadedScenes();
        scenes.push_back(std::make_unique<Scene>(name));
        active = scenes.back().get();
        for (Scene* s : old) {
            UnloadScene(*s);
        }
        return *active;
    }
    scenes.push_back(std::make_unique<Scene>(name));
    return *scenes.back();
}

void SceneManager::UnloadScene(Scene& scene) {
    if (&scene == persistent.get()) {
        EngineLog::LogError("The scene of objects kept across scene loads cannot be unloaded");
        return;
    }
    for (SceneObject* root : scene.RootObjects()) {
        SceneObject::Destroy(root);
    }
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (it == scenes.end()) {
        return;
    }
    // Destroyed roots wait in the graveyard; the scene object itself can go now.
    for (auto& root : (*it)->roots) {
        Bury(std::move(root));
    }
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes.erase(it);
    if (active == gone.get()) {
        if (scenes.empty()) {
            scenes.push_back(std::make_unique<Scene>(Constants::DEFAULT_SCENE_NAME));
        }
        active = scenes.front().get();
    }
}

void SceneManager::UpdateLife(Component& c, bool objectLive) {
    // Routines stop with their object, whether or not the component itself is enabled.
    if (!objectLive && !c.live) {
        StopRoutines(c);
    }
    const bool shouldLive = objectLive && c.enabled && !c.destroying;
    if (shouldLive && !c.live) {
        if (!c.created) {
            // Held only around OnCreated, which may destroy what it runs on.
            Handle<Component> self(&c);
            c.created = true;
            c.OnCreated();
            // OnCreated may have disabled, deactivated or destroyed what it runs on; routines it
            // started stop with the object.
            if (!self || c.destroying) {
                return;
            }
            if (c.owner->GetScene() == nullptr || !c.owner->IsActiveInHierarchy()) {
                StopRoutines(c);
                return;
            }
            if (!c.enabled) {
                return;
            }
        }
        c.live = true;
        BecameLive(c);
        c.OnEnabled();
    } else if (!shouldLive && c.live) {
        c.live = false;
        StoppedLive(c, !objectLive);
        c.OnDisabled();
    }
}

void SceneManager::Create(Component& c, bool objectLive) {
    if (objectLive && c.enabled && !c.destroying && !c.created) {
        c.created = true;
        c.OnCreated();
    }
}

std::uintptr_t SceneManager::LiveEntry(const Component& c) {
    static_assert(alignof(Component) > MARKS);
    return reinterpret_cast<std::uintptr_t>(&c) | (c.noUpdate ? NO_UPDATE : 0) |
           (c.noFixedUpdate ? NO_FIXED_UPDATE : 0);
}

void SceneManager::SkipInPasses(Component& c) {
    if (c.live && c.liveSlot < live.size() && LiveComponent(live[c.liveSlot]) == &c) {
        live[c.liveSlot] = LiveEntry(c);
    }
}

void SceneManager::BecameLive(Component& c) {
    EnsureConnected();
    c.liveSlot = static_cast<std::uint32_t>(live.size());
    live.push_back(LiveEntry(c));
    if (!c.started && !c.inStartQueue) {
        Queue(c);
    }
}

void SceneManager::Queue(Component& c) {
    c.inStartQueue = true;
    c.startQueueSlot = static_cast<std::uint32_t>(pendingStart.size());
    pendingStart.push_back(&c);
}

void SceneManager::ForgetQueued(Component& c) {
    const std::size_t slot = c.startQueueSlot;
    if (slot < pendingStart.size() && pendingStart[slot] == &c) {
        pendingStart[slot] = nullptr;
    }
    if (starting != nullptr && slot < starting->size() && (*starting)[slot] == &c) {
        (*starting)[slot] = nullptr;
    }
    c.inStartQueue = false;
}

void SceneManager::StoppedLive(Component& c, bool objectStopped) {
    if (c.liveSlot < live.size() && LiveComponent(live[c.liveSlot]) == &c) {
        live[c.liveSlot] = 0;
        ++liveHoles;
    }
    if (objectStopped) {
        StopRoutines(c);
    }
}

void SceneManager::StopRoutines(Component& c) {
    if (FrameDriver* driver = FrameDriver::Current()) {
        if (driver->Routines().Count() > 0) {
            driver->Routines().StopOwnedBy(&c);
        }
    }
}

void SceneManager::Compact() {
    if (iterating > 0 || liveHoles == 0) {
        return;
    }
    std::erase(live, std::uintptr_t{0});
    for (std::size_t i = 0; i < live.size(); ++i) {
        LiveComponent(live[i])->liveSlot = static_cast<std::uint32_t>(i);
    }
    liveHoles = 0;
}

template <class F>
void SceneManager::ForEachLive(std::uintptr_t skip, F&& call) {
    Compact();
    ++iterating;
    struct Guard {
        int& depth;
        ~Guard() { --depth; }
    } guard{iterating};
    // Components that become live during the pass wait for the next one.
    const std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uintptr_t entry = live[i];
        if (entry == 0 || (entry & skip) != 0) {
            continue;
        }
        Component* c = LiveComponent(entry);
        if (c->live) {
            // One component's failure is its own: logged, and the others still run this frame.
            try {
                call(*c);
            } catch (...) {
                EngineLog::LogException(std::current_exception());
            }
        }
    }
}

void SceneManager::StartPending() {
    if (pendingStart.empty()) {
        return;
    }
    // Components that become live during the pass wait for the next one. Each keeps its slot in
    // the list taken here until it is met, so that one freed meanwhile is taken off it.
    std::vector<Component*> taken;
    taken.swap(pendingStart);
    pendingStart.swap(spareStartList);
    pendingStart.clear();
    std::vector<Component*>* outer = starting;
    starting = &taken;
    struct Restore {
        std::vector<Component*>*& list;
        std::vector<Component*>* before;
        ~Restore() { list = before; }
    } restore{starting, outer};
    for (std::size_t i = 0; i < taken.size(); ++i) {
        Component* c = taken[i];
        if (c == nullptr) {
            continue;
        }
        taken[i] = nullptr;
        c->inStartQueue = false;
        if (!c->IsAlive() || c->started) {
            continue;
        }
        if (c->live) {
            c->started = true;
            try {
                c->OnStart();
            } catch (...) {
                EngineLog::LogException(std::current_exception());
            }
        } else {
            Queue(*c); // not live now: starts when it is live again
        }
    }
    // Kept for the next round unless a start nested in this one kept one already.
    if (taken.capacity() > spareStartList.capacity()) {
        taken.clear();
        spareStartList.swap(taken);
    }
}

void SceneManager::RunUpdate() {
    StartPending();
    ForEachLive(NO_UPDATE, [](Component& c) {
        if (c.started) {
            c.OnUpdate();
        }
    });
}

void SceneManager::RunFixedUpdate() {
    // A component is started before its first fixed step, as before its first update, so one
    // made live since the last frame takes part in every fixed step of this one.
    StartPending();
    ForEachLive(NO_FIXED_UPDATE, [](Component& c) {
        if (c.started) {
            c.OnFixedUpdate();
        }
    });
}

void SceneManager::SendAppPause(bool paused) {
    ForEachLive(0, [paused](Component& c) { c.OnAppPause(paused); });
}

void SceneManager::SendAppFocus(bool focused) {
    ForEachLive(0, [focused](Component& c) { c.OnAppFocus(focused); });
}

void SceneManager::SendAppQuit() {
    ForEachLive(0, [](Component& c) { c.OnAppQuit(); });
}

void SceneManager::Bury(std::unique_ptr<SceneObject> object) {
    if (object) {
        buriedObjects.push_back(std::move(object));
    }
}

void SceneManager::Bury(std::unique_ptr<Component> component) {
    if (component) {
        buriedComponents.push_back(std::move(component));
    }
}

void SceneManager::FlushDestroyed() {
    if (iterating > 0) {
        return;
    }
    // Freeing may run destructors that destroy more; take turns until nothing is left.
    while (!buriedObjects.empty() || !buriedComponents.empty()) {
        auto objects = std::move(buriedObjects);
        auto comps = std::move(buriedComponents);
        buriedObjects.clear();
        buriedComponents.clear();
        comps.clear();
        objects.clear();
    }
    Compact();
}

void SceneManager::Connect(FrameDriver& driver) {
    Disconnect();
    connectedDriver = &driver;
    // The probe lives inside the driver's hook list, so it expires when the driver is gone, even
    // if a later driver is made at the same address.
    auto probe = std::make_shared<char>();
    driverProbe = probe;
    driverHooks.push_back(driver.AddHook(FramePhase::Input, [probe] {}));
    driverHooks.push_back(driver.AddHook(FramePhase::FixedUpdate, [this] { RunFixedUpdate(); }));
    driverHooks.push_back(driver.AddHook(FramePhase::Update, [this] { RunUpdate(); }));
    driverHooks.push_back(driver.AddHook(
        FramePhase::Render, [this] { FlushDestroyed(); }, INT_MAX));
    driverHooks.push_back(
        driver.pauseChanged.Subscribe([this](bool paused) { SendAppPause(paused); }));
    driverHooks.push_back(
        driver.focusChanged.Subscribe([this](bool focused) { SendAppFocus(focused); }));
    driverHooks.push_back(driver.quitting.Subscribe([this] { SendAppQuit(); }));
}

void SceneManager::Disconnect() {
    driverHooks.clear();
    connectedDriver = nullptr;
    driverProbe.reset();
}

void SceneManager::EnsureConnected() {
    FrameDriver* current = FrameDriver::Current();
    if (current != nullptr && (current != connectedDriver || driverProbe.expired())) {
        Connect(*current);
    }
}

void SceneManager::Reset() {
    for (Scene* s : LoadedScenes()) {
        for (SceneObject* root : s->RootObjects()) {
            SceneObject::Destroy(root);
        }
    }
    for (SceneObject* root : persistent->RootObjects()) {
        SceneObject::Destroy(root);
    }
    for (auto& s : scenes) {
        for (auto& root : s->roots) {
            Bury(std::move(root));
        }
    }
    for (auto& root : persistent->roots) {
        Bury(std::move(root));
    }
    scenes.clear();
    persistent->roots.Clear();
    scenes.push_back(std::make_unique<Scene>(Constants::DEFAULT_SCENE_NAME));
    active = scenes.back().get();
    for (Component* c : pendingStart) {
        if (c != nullptr) {
            c->inStartQueue = false;
        }
    }
    pendingStart.clear();
    const int depth = iterating;
    iterating = 0;
    FlushDestroyed();
    iterating = depth;
    Disconnect();
}

std::size_t SceneManager::LiveComponentCount() const {
    return live.size() - liveHoles;
}

} // namespace Engine
