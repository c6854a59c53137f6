/*
 * Drives the two kinds of flight as coroutines that set a local position, wait a frame and add the
 * frame's time. The straight flight turns elapsed time into an eased fraction of the path, while
 * the text flight reads its height and opacity from curves. When the time is used up each calls
 * its arrival callback, then hands control back to the base's routine.
 */
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/easing/Easing.h"
#include "ui_framework/flying_objects/DefaultFlyingObject.h"
#include "ui_framework/flying_objects/TextFlyingObject.h"

namespace Tolv::UISystem {

namespace {

// Both kinds inherit these members from different FlyingObject<T> bases, hence a template. The
// cast is needed because &Kind::reachedTargets has the base's member-pointer type, not Kind's.
template <class Kind>
void ReadReached(Engine::ComponentRegistry::Builder<Kind>& builder) {
    builder
        .Field("reached", std::function<void(Kind&, const Engine::Json&)>(
                              [](Kind& kind, const Engine::Json& v) { kind.reached.ReadJson(v); }))
        .Reference("reachedTargets",
                   static_cast<std::vector<Engine::Handle<Engine::SceneObject>> Kind::*>(
                       &Kind::reachedTargets));
}

// Takes the last key as the latest, so keys must be in time order.
float LastKeyTime(const Engine::AnimationCurve& curve) {
    return curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
}

} // namespace

Engine::Routine DefaultFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data,
                                         std::function<void()> onReached) {
    // The duration is fixed here, so a moving target changes the pace, not the arrival time: 500
    // units at speed 1000 take 0.5 s even if the gap grows to 800.
    const float length = (data->EndCanvasPosition() - data->StartCanvasPosition()).Magnitude();
    // Zero duration skips the loop, so t / duration never divides by zero and arrival is reported
    // at once.
    const float duration = speed > 0 ? length / speed : 0.0f;
    float t = 0;
    while (t < duration) {
        const float e = Easing::Ease(easeType, 0, 1, t / duration);
        const Engine::Vector2 start = data->StartCanvasPosition();
        const Engine::Vector2 point = start + (data->EndCanvasPosition() - start) * e;
        GetTransform().SetLocalPosition({point.x, point.y, 0});
        co_await Engine::NextFrame{};
        t += static_cast<float>(Engine::Time::DeltaTime());
    }
    if (onReached) {
        onReached();
    }
}

void DefaultFlyingObject::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<DefaultFlyingObject>("DefaultFlyingObject");
    builder.Field("speed", &DefaultFlyingObject::speed)
        .Field("easeType", &DefaultFlyingObject::easeType);
    ReadReached(builder);
}

Engine::Routine TextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data,
                                      std::function<void()> onReached) {
    if (Engine::Ui::Text* label = text.Get()) {
        label->SetText(data->text);
    }
    // Read once, so later changes to the canvas points do not move the text.
    const Engine::Vector2 start = data->StartCanvasPosition();
    const float movementLength = LastKeyTime(movementCurve);
    const float alphaLength = LastKeyTime(alphaCurve);
    float t = 0;
    // Runs for the longer curve while the shorter holds its last key: with lengths 1 and 1.5, t =
    // 1.2 evaluates movement at 1 and alpha at 1.2.
    while (t < movementLength || t < alphaLength) {
        const float rise = movementCurve.Evaluate(std::min(t, movementLength)) * movementScale;
        GetTransform().SetLocalPosition({start.x, start.y + rise, 0});
        if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = alphaCurve.Evaluate(std::min(t, alphaLength));
        }
        co_await Engine::NextFrame{};
        t += static_cast<float>(Engine::Time::DeltaTime());
    }
    if (onReached) {
        onReached();
    }
}

void TextFlyingObject::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<TextFlyingObject>("TextFlyingObject");
    builder.Reference("text", &TextFlyingObject::text)
        .Reference("canvasGroup", &TextFlyingObject::canvasGroup)
        .Field("movementScale", &TextFlyingObject::movementScale)
        .Field("movementCurve", &TextFlyingObject::movementCurve)
        .Field("alphaCurve", &TextFlyingObject::alphaCurve);
    ReadReached(builder);
}

} // namespace Tolv::UISystem
