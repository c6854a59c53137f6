#pragma once
// Registers the UI scene's game modules (highlight overlay and highlighters, input blocker,
// state transition, context UI) with the component registry.

class ScreenModules {
public:
    ScreenModules() = delete;
    static void Register();
};
