/*
 * Shows and hides the error window by switching its scene object on and off, so that object's
 * active flag is the only state. TolvSnapshot calls Show from its log subscription, while Take and
 * Hide are registered to be called by name.
 */
#include "dev_tools/snapshot/SnapshotErrorOccuredWindow.h"

#include "dev_tools/snapshot/TolvSnapshot.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Dev::Snapshot {

void SnapshotErrorOccuredWindow::Show() {
    GetSceneObject().SetActive(true);
}

void SnapshotErrorOccuredWindow::Hide() {
    GetSceneObject().SetActive(false);
}

void SnapshotErrorOccuredWindow::Take() {
    // Hidden first, because the sources run inside the call below and a screenshot among them
    // would otherwise find the window still active.
    Hide();
    TolvSnapshot::Instance().Take();
}

void SnapshotErrorOccuredWindow::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<SnapshotErrorOccuredWindow>(
        "SnapshotErrorOccuredWindow");
    Engine::ComponentMethods& methods = Engine::ComponentMethods::Instance();
    methods.Register<SnapshotErrorOccuredWindow>("Take", &SnapshotErrorOccuredWindow::Take);
    methods.Register<SnapshotErrorOccuredWindow>("Hide", &SnapshotErrorOccuredWindow::Hide);
}

} // namespace Tolv::Dev::Snapshot
