#pragma once
// Shows and hides its own scene object through IObjectView.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/screen_utils/IObjectView.h"

namespace Tolv::Framework::Utils {

class ObjectViewController : public Engine::Component, public IObjectView {
public:
    /// Activates the component's own object.
    void Show() override { GetSceneObject().SetActive(true); }
    /// Deactivates it.
    void Return() override { GetSceneObject().SetActive(false); }

    /// Registers the component type for object trees ("ObjectViewController"). It also registers
    /// itself when this file is linked; a program that only places it in layouts calls this at
    /// start-up.
    static void RegisterType();
};

} // namespace Tolv::Framework::Utils
