#pragma once
// A floating text that rises along one curve, fades along a second and scales along a third, in
// place (its end point is not used); it lands when the longest of the three curves has run out.

#include "engine/anim/AnimationCurve.h"
#include "ui_framework/flying_objects/TextFlyingObject.h"

class ImprovedFlyingTextObject : public Tolv::UISystem::TextFlyingObject {
public:
    /// Uniform local scale over seconds.
    Engine::AnimationCurve scaleCurve;

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<Tolv::UISystem::TextFlyingObjectData> data,
                        std::function<void()> onReached) override;
};
