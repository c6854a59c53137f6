#pragma once
// A module of the UI scene: one per module type, registered with the UI manager, which
// initialises the modules in its list order and destroys them in the same order.

#include "engine/scene/Component.h"

namespace Tolv::UISystem {

class UIModule : public Engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;

protected:
    UIModule() = default;
    UIModule(const UIModule& other) : Component(other) {}
};

} // namespace Tolv::UISystem
