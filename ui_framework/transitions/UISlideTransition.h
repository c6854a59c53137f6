/*
 * Moves the rect along a straight line between two anchored positions, using a pointer cached on
 * registration. From (0, -200) to (0, 0), an ease of 0.75 gives (0, -50).
 */
#pragma once
// Slides the anchored position of the rect transform on its own object.

#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"
#include "ui_framework/transitions/UIEaseTransition.h"

namespace Tolv::UISystem {

class UISlideTransition : public UIEaseTransition<Engine::Vector2> {
public:
    void OnRegistered() override { rect = GetRectTransform(); }
    Engine::Vector2 CalculateNewValue(Engine::Vector2 start, Engine::Vector2 target,
                                      float ease) const override {
        return start + (target - start) * ease;
    }
    void SetValue(Engine::Vector2 value) override {
        // The pointer is null until OnRegistered runs; writes before then are skipped.
        if (rect != nullptr) {
            rect->anchoredPosition = value;
        }
    }

private:
    Engine::RectTransform* rect = nullptr;
};

} // namespace Tolv::UISystem
