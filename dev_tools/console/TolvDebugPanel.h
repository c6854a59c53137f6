#pragma once
// The debug-options panel that the `debug_panel` command opens: a placeholder with a title, a
// line saying there are no options in this build, and a Close button.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Dev::Console {

class TolvDebugPanel : public Engine::Component {
public:
    /// Shows the panel, made from its template on first use and kept across scene loads.
    static TolvDebugPanel* Open();
    /// The panel once made, else null.
    static TolvDebugPanel* Current();
    void Close();
    bool IsShown() const { return GetSceneObject().IsActiveSelf(); }

    static void RegisterType();
};

} // namespace Tolv::Dev::Console
