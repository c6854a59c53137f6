#pragma once
// Base of the behaviour attached to scene objects. The scene calls its lifecycle callbacks:
// OnCreated once, the first time the component is live (its object active in a loaded scene);
// OnEnabled / OnDisabled each time it becomes live or stops being live (object activation or
// SetEnabled); OnStart once before its first OnUpdate; OnUpdate every frame and OnFixedUpdate every
// fixed step while live; the application callbacks while live; OnDestroyed when it is destroyed
// after having been created.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace Engine {

class SceneObject;
class Transform;
class RectTransform;
class SceneManager;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    /// Null when the object has no rect transform.
    RectTransform* GetRectTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled on an object that is active in the hierarchy of a loaded scene: its callbacks run.
    bool IsLive() const { return live; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine hosted by this component on the current frame driver; its first step runs
    /// now. It stops when the component's object is deactivated or destroyed (or the component
    /// is). It may be started from OnCreated on; on a component that is disabled or whose object
    /// is inactive it is refused with an error (empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// The registered type name (see ComponentRegistry), or "" for a type never registered.
    std::string TypeName() const;

protected:
    // A copy takes the fields of the derived type and none of the scene's bookkeeping: it belongs
    // to no object until it is attached.
    Component(const Component&) : Object() {}

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnStart() {}
    // A type that does not override these is taken out of the frame's pass for them the first
    // time they run (an override therefore never calls Component::OnUpdate or OnFixedUpdate).
    virtual void OnUpdate();
    virtual void OnFixedUpdate();
    /// The application went to the background (true) or came back (false).
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneCopier;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* owner = nullptr;
    // Set by AddComponent<T> for copyable T, so copies of live objects need no registration.
    Cloner cloner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    // Waiting in the scene manager's list of components to start, at `startQueueSlot`.
    bool inStartQueue = false;
    bool live = false;
    bool destroying = false;
    // Its type keeps the empty OnUpdate / OnFixedUpdate (learnt when one first ran).
    bool noUpdate = false;
    bool noFixedUpdate = false;
    // Places in the scene manager's lists; a scene holds far fewer than 2^32 components.
    std::uint32_t liveSlot = 0;
    std::uint32_t startQueueSlot = 0;
};

} // namespace Engine
