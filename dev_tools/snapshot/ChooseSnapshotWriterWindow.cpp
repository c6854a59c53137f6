/*
 * Fills a list with one button per writer name and shows the window. The choice comes back through
 * a callback: the button calls the handler set here, which hides the window and passes the name to
 * the caller.
 */
#include "dev_tools/snapshot/ChooseSnapshotWriterWindow.h"

#include "dev_tools/snapshot/SnapshotWriterButton.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Dev::Snapshot {

void ChooseSnapshotWriterWindow::Show(const std::vector<std::string>& writers,
                                      std::function<void(const std::string&)> selectedWriter) {
    if (Framework::Utils::ListController* list = listController.Get()) {
        // Removes the buttons of an earlier showing, which would otherwise appear beside the new
        // ones.
        list->ClearList();
        for (const std::string& name : writers) {
            // The name and the callback are captured by value because a press comes after Show has
            // returned. The captured window pointer must still be valid then.
            list->AddElement().OnCreate<SnapshotWriterButton>(
                [this, name, selectedWriter](SnapshotWriterButton* button) {
                    // Without a button component the element gets neither caption nor action.
                    if (button == nullptr) {
                        return;
                    }
                    button->Set(name, [this, selectedWriter](const std::string& chosen) {
                        Hide();
                        // With an empty callback a press only closes the window.
                        if (selectedWriter) {
                            selectedWriter(chosen);
                        }
                    });
                });
        }
    }
    GetSceneObject().SetActive(true);
}

void ChooseSnapshotWriterWindow::Hide() {
    GetSceneObject().SetActive(false);
}

void ChooseSnapshotWriterWindow::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ChooseSnapshotWriterWindow>("ChooseSnapshotWriterWindow")
        .Reference("listController", &ChooseSnapshotWriterWindow::listController);
    Engine::ComponentMethods::Instance().Register<ChooseSnapshotWriterWindow>(
        "Hide", &ChooseSnapshotWriterWindow::Hide);
}

} // namespace Tolv::Dev::Snapshot
