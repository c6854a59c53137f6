/*
 * Keeps a writer's name and an action, and runs the action with that name when the button is
 * pressed. Set has to come before Clicked; until then a press does nothing.
 */
#include "dev_tools/snapshot/SnapshotWriterButton.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"

namespace Tolv::Dev::Snapshot {

void SnapshotWriterButton::Set(const std::string& name,
                               std::function<void(const std::string&)> action) {
    writerName = name;
    clicked = std::move(action);
    // The label is optional: name and action are kept even without one.
    if (Engine::Ui::Text* label = nameText.Get()) {
        label->SetText(name);
    }
}

void SnapshotWriterButton::Clicked() {
    if (clicked) {
        // A copy: the action may hide the window and so hand this button back to its pool.
        const auto action = clicked;
        // The name is copied for the same reason: a new Set during the action would change
        // writerName while the action still reads it.
        const std::string name = writerName;
        action(name);
    }
}

void SnapshotWriterButton::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<SnapshotWriterButton>("SnapshotWriterButton")
        .Reference("nameText", &SnapshotWriterButton::nameText);
    Engine::ComponentMethods::Instance().Register<SnapshotWriterButton>(
        "Clicked", &SnapshotWriterButton::Clicked);
}

} // namespace Tolv::Dev::Snapshot
