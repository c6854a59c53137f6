/*
 * Blends all three axes by the same eased progress and fetches the transform on each write, so
 * nothing is cached at registration. From 0.8 to 1, an ease of 1.25 gives 1.05.
 */
#pragma once
// Scales its own object.

#include "engine/math/Vector3.h"
#include "ui_framework/transitions/UIEaseTransition.h"

namespace Tolv::UISystem {

class UIScaleTransition : public UIEaseTransition<Engine::Vector3> {
public:
    Engine::Vector3 CalculateNewValue(Engine::Vector3 start, Engine::Vector3 target,
                                      float ease) const override {
        return start + (target - start) * ease;
    }
    void SetValue(Engine::Vector3 value) override { GetTransform().SetLocalScale(value); }
};

} // namespace Tolv::UISystem
