#pragma once
// Base of every view object of the editor: shown from the asset service, handed back to it.

#include "engine/scene/Component.h"

namespace Tolv::MapEditor {

class EditorViewController : public Engine::Component {
public:
    EditorViewController() = default;
    EditorViewController(const EditorViewController& other) : Component(other) {}

    /// Activates the object.
    virtual void OnShow();
    /// Deactivates the object and returns it to the asset service.
    virtual void OnReset();
};

} // namespace Tolv::MapEditor
