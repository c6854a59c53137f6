#pragma once
// A raycast filter for a step's full-screen graphic: it catches the touches on its area except
// inside its listed rectangles, where they pass to what lies below.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RaycastFilter.h"

class ClickableArea final : public Engine::Component, public Engine::Ui::IRaycastFilter {
public:
    /// The rectangles (objects with a rect transform) through which touches pass.
    std::vector<Engine::Handle<Engine::SceneObject>> rectTransforms;

    ClickableArea() = default;
    ClickableArea(const ClickableArea& other)
        : Component(other)
        , IRaycastFilter()
        , rectTransforms(other.rectTransforms) {}

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                const Engine::Camera* eventCamera) const override;

    static void RegisterType();
};
