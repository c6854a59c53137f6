#pragma once
// The small window that appears when an error or exception is logged, offering to take a
// snapshot at once (or to dismiss it).

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Dev::Snapshot {

class SnapshotErrorOccuredWindow : public Engine::Component {
public:
    void Show();
    void Hide();
    /// The window's button: hides the window, then takes a snapshot.
    void Take();
    bool IsShown() const { return GetSceneObject().IsActiveSelf(); }

    static void RegisterType();
};

} // namespace Tolv::Dev::Snapshot
