#pragma once
// The window that asks where a written snapshot goes: one button per writer name; pressing one
// hides the window and then hands the name on. Cancel hides it and the file stays in the data
// folder.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/lists/ListController.h"

namespace Tolv::Dev::Snapshot {

class ChooseSnapshotWriterWindow : public Engine::Component {
public:
    Engine::Handle<Framework::Utils::ListController> listController;

    ChooseSnapshotWriterWindow() = default;
    ChooseSnapshotWriterWindow(const ChooseSnapshotWriterWindow& other)
        : Component(other)
        , listController(other.listController) {}

    void Show(const std::vector<std::string>& writers,
              std::function<void(const std::string&)> selectedWriter);
    void Hide();
    bool IsShown() const { return GetSceneObject().IsActiveSelf(); }

    static void RegisterType();
};

} // namespace Tolv::Dev::Snapshot
