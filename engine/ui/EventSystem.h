#pragma once
// The hub of UI input: the selected object, the raycast through every graphic raycaster, and the
// input module it runs each frame. While an event system is live it answers the input layer's
// "is the pointer over the UI" test. The one enabled last is current.

#include <vector>

#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventData.h"

namespace Engine::Ui {

class BaseInputModule;

class EventSystem : public Component {
public:
    /// Pixels a press must move before it becomes a drag.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    /// Selected when the system starts.
    Handle<SceneObject> firstSelectedObject;

    static EventSystem* Current();

    SceneObject* SelectedObject() const { return selected.Get(); }
    /// Deselects the old object and selects the new one (null clears), sending their events.
    void SetSelectedObject(SceneObject* object);
    bool AlreadySelecting() const { return selecting; }

    /// Every hit at the screen point, top-most first: by sorting layer, order, then drawing
    /// order, over all enabled raycasters.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    /// Whether a UI graphic that takes rays lies under the screen point.
    bool IsPointerOverUi(Vector2 screenPoint) const;
    /// Whether the pointer of that id (the mouse: -1) is over a UI object now.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    /// Runs the input module on this object now (the system does so every frame).
    void Process();

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    BaseInputModule* CurrentModule() const;

    Handle<SceneObject> selected;
    bool selecting = false;
    Subscription overUiHook;
};

} // namespace Engine::Ui
