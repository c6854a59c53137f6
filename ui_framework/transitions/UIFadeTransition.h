/*
 * Blends the alpha linearly by the eased progress and writes it to a canvas group looked up on
 * registration. Without a group the writes do nothing, yet the timing and completion run as usual.
 */
#pragma once
// Fades the canvas group on its own object.

#include "engine/ui/CanvasGroup.h"
#include "ui_framework/transitions/UIEaseTransition.h"

namespace Tolv::UISystem {

class UIFadeTransition : public UIEaseTransition<float> {
public:
    void OnRegistered() override { canvasGroup = GetComponent<Engine::Ui::CanvasGroup>(); }
    float CalculateNewValue(float start, float target, float ease) const override {
        return (target - start) * ease + start;
    }
    void SetValue(float value) override {
        if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = value;
        }
    }

private:
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
};

} // namespace Tolv::UISystem
