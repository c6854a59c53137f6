#pragma once
// A UI element the tutorial can lift above the highlight overlay by its id. While lifted it carries
// a canvas of its own, drawn on the sorting layer "UI" at order 100, and (when it should still take
// touches) a raycaster; dropping it takes away only what lifting added.
//
// A highlighter registers with the highlight module when it is made, so elements of panels,
// popups and cards built after the UI scene started can be lifted too.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
} // namespace Engine::Ui

class UIHighlighter final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* SORTING_LAYER = "UI";
        static constexpr int SORTING_ORDER = 100;
        /// First extra texture coordinate, normal and tangent.
        static constexpr unsigned ADDITIONAL_SHADER_CHANNELS = 25;
    };

    /// Set in the template: the id the tutorial lifts the element by.
    std::string id;

    UIHighlighter() = default;
    UIHighlighter(const UIHighlighter& other) : Component(other), id(other.id) {}

    const std::string& ID() const { return id; }
    /// Lifts the element above the overlay; `raycast` keeps it touchable there.
    void Highlight(bool raycast);
    /// Drops the element back under the overlay.
    void RemoveHighlight();
    bool IsHighlighted() const { return static_cast<bool>(canvas); }

    static void RegisterType();

protected:
    // Registers with the module each time it goes live (the module keeps the first of an id).
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Handle<Engine::Ui::Canvas> canvas;
    Engine::Handle<Engine::Ui::GraphicRaycaster> raycaster;
    // Added while lifted without touches: a nested canvas is still hit through the canvas above
    // it, so its touches are switched off here.
    Engine::Handle<Engine::Ui::CanvasGroup> touchesOff;
    int previousLayer = 0;
};
