#pragma once
// Registers the UI components by type name, so templates and scenes read from data can hold
// them: "Canvas", "CanvasGroup", "Image", "RawImage" and the controls. Call once at start-up.

namespace Engine::Ui {

class UiComponents {
public:
    static void Register();
};

} // namespace Engine::Ui
