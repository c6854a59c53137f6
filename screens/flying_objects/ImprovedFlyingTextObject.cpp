/*
 * Plays three curves against one clock to move, fade and scale a text in place. The start point is
 * read once and each frame's values are computed afresh from the elapsed time, so no error builds
 * up from frame to frame.
 */
#include "screens/flying_objects/ImprovedFlyingTextObject.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "screens/flying_objects/FlightSteps.h"

Engine::Routine
ImprovedFlyingTextObject::Fly(std::shared_ptr<Tolv::UISystem::TextFlyingObjectData> data,
                              std::function<void()> onReached) {
    if (Engine::Ui::Text* label = text.Get()) {
        label->SetText(data->text);
    }
    const Engine::Vector2 start = data->StartCanvasPosition();
    const float movementLength = movementCurve.LastKeyTime();
    const float alphaLength = alphaCurve.LastKeyTime();
    const float scaleLength = scaleCurve.LastKeyTime();
    float t = 0;
    // Runs while at least one curve has time left; if all three lengths are 0 the body is skipped
    // and the text lands at once.
    while (t < movementLength || t < alphaLength || t < scaleLength) {
        // Each curve's time is held at its own last key. With a movement of 1 second and a fade of
        // 2, the text stays at its final height during the second second while it goes on fading.
        const float rise = movementCurve.Evaluate(std::min(t, movementLength)) * movementScale;
        GetTransform().SetLocalPosition({start.x, start.y + rise, 0.0f});
        // The group is optional; without one the text still rises and scales.
        if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = alphaCurve.Evaluate(std::min(t, alphaLength));
        }
        const float scale = scaleCurve.Evaluate(std::min(t, scaleLength));
        GetTransform().SetLocalScale({scale, scale, scale});
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }
    onReached();
}

// In C++ the address of an inherited member has the base class's pointer-to-member type, so the
// casts convert it to this type. `scaleCurve` is declared in this class and needs none.
void ImprovedFlyingTextObject::RegisterType() {
    using Self = ImprovedFlyingTextObject;
    // The fields of the plain floating text are members of the base, named here on this type.
    Engine::ComponentRegistry::Instance()
        .Register<Self>("ImprovedFlyingTextObject")
        .Reference("text", static_cast<Engine::Handle<Engine::Ui::Text> Self::*>(&Self::text))
        .Reference("canvasGroup",
                   static_cast<Engine::Handle<Engine::Ui::CanvasGroup> Self::*>(&Self::canvasGroup))
        .Field("movementScale", static_cast<float Self::*>(&Self::movementScale))
        .Field("movementCurve", static_cast<Engine::AnimationCurve Self::*>(&Self::movementCurve))
        .Field("alphaCurve", static_cast<Engine::AnimationCurve Self::*>(&Self::alphaCurve))
        .Field("scaleCurve", &Self::scaleCurve);
}
