#pragma once
// Base of the components that take part in automatic layout (layout groups, layout elements,
// content size fitters): each frame it compares a hash of what its layout depends on with the
// last one, and marks the layout for a rebuild when it changed, when it is enabled and when it
// is disabled. So plain fields may be set directly.

#include <cstddef>

#include "engine/scene/Component.h"

namespace Engine::Ui {

class LayoutComponent : public Component {
public:
    /// Marks the layout this component belongs to for the next rebuild.
    void SetDirty();

protected:
    /// A hash of everything the layout reads from this component.
    virtual std::size_t Signature() const = 0;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    std::size_t lastSignature = 0;
};

} // namespace Engine::Ui
