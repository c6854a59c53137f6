#pragma once
// Shows and hides its own scene object through IObjectView.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/screen/IObjectView.h"

namespace Tolv::Framework::Utils {

class ObjectViewController : public Engine::Component, public IObjectView {
public:
    /// Activates the component's own object.
    void Show() override { GetSceneObject().SetActive(true); }
    /// Deactivates it.
    void Return() override { GetSceneObject().SetActive(false); }
};

} // namespace Tolv::Framework::Utils
