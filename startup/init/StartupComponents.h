#pragma once
// Registers by name every component type that the game's scenes and templates name: the engine's
// drawing and UI toolkit, the screen framework, gameplay's scene components and start-up's own;
// and defines the scene tags the game looks objects up by.
// Safe to call more than once.

class StartupComponents {
public:
    StartupComponents() = delete;
    static void Register();
};
