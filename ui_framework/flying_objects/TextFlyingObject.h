#pragma once
// A text that rises along a curve and fades along another, in place; its end point is not used.

#include "engine/anim/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui_framework/flying_objects/FlyingObject.h"

namespace Tolv::UISystem {

class TextFlyingObject : public FlyingObject<TextFlyingObjectData> {
public:
    Engine::Handle<Engine::Ui::Text> text;
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    float movementScale = 1;
    Engine::AnimationCurve movementCurve;
    Engine::AnimationCurve alphaCurve;

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<TextFlyingObjectData> data,
                        std::function<void()> onReached) override;
};

} // namespace Tolv::UISystem
