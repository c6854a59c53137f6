#pragma once
// One button of the writer-choice window: shows a writer's name and, when pressed, hands that
// name to the action it was set up with.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace Tolv::Dev::Snapshot {

class SnapshotWriterButton : public Engine::Component {
public:
    Engine::Handle<Engine::Ui::Text> nameText;

    SnapshotWriterButton() = default;
    SnapshotWriterButton(const SnapshotWriterButton& other)
        : Component(other)
        , nameText(other.nameText) {}

    void Set(const std::string& name, std::function<void(const std::string&)> action);
    /// The button's press: the kept action with the writer's name, when there is one.
    void Clicked();
    const std::string& WriterName() const { return writerName; }

    static void RegisterType();

private:
    std::string writerName;
    std::function<void(const std::string&)> clicked;
};

} // namespace Tolv::Dev::Snapshot
