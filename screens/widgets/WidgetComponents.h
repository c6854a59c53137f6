#pragma once
// Registers the game's small screen components (switches, hold buttons, text, fade and scale
// animations, the resizer, the crystal and the input-field and object-preview binders) with the
// component registry, and the methods their layouts call by name.

class WidgetComponents {
public:
    WidgetComponents() = delete;

    static void Register();
};
