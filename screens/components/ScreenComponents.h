#pragma once
// Registers every component type and record of the game's screens (and the framework's own that
// they use) so the screens' templates and panel sets can be read.

class ScreenComponents {
public:
    ScreenComponents() = delete;
    static void Register();
};
