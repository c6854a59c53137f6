#pragma once
// Registers every component of the screen framework by type name, so the UI scene and screen
// templates read from data can hold them: the manager and its modules, the layers and
// backgrounds, the plain frames, widgets and transitions. Call once at start-up.

namespace Tolv::UISystem {

class UISystemComponents {
public:
    static void Register();
};

} // namespace Tolv::UISystem
