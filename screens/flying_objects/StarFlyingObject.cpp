/*
 * Plays two timed phases in one coroutine: the star first grows on the spot, then moves, shrinks
 * and turns together until the flight time is up. After that it calls the landing callback, hides
 * the image and waits for the particles. The start is read before the growth and the end after it,
 * so a target that moves during the growth is still met, while one that moves during the flight is
 * not followed.
 */
#include "screens/flying_objects/StarFlyingObject.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/flying_objects/FlightSteps.h"
#include "ui_framework/easing/Easing.h"

using Tolv::UISystem::Easing;

Engine::Vector2 StarFlyingObject::Bezier(float t, Engine::Vector2 a, Engine::Vector2 b,
                                         Engine::Vector2 c) {
    return Easing::Bezier(t, a, b, c);
}

Engine::Routine StarFlyingObject::Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                                      std::function<void()> onReached) {
    Engine::Transform& transform = GetTransform();
    // The flight leaves the object turned, so a reused one has to be set upright again.
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    const Engine::Vector2 start = data->StartCanvasPosition();
    FlightSteps::PlaceAt(*this, start);
    if (Engine::Ui::Image* image = starImage.Get()) {
        image->SetEnabled(true);
    }
    transform.SetLocalScale(Engine::Vector3::Zero());

    float t = 0;
    // With the default 0.5 s the loop runs for 0.3 s, and the line after it sets the full scale
    // whatever the spring had reached. At 0.2 s or less the star has its full size at once.
    while (t < scaleUpDuration - Constants::POP_CUT) {
        transform.SetLocalScale(
            maxScale * Easing::Ease(DataModel::EaseType::ElasticOut, 0, 1, t / scaleUpDuration));
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }

    transform.SetLocalScale(maxScale);
    const Engine::Vector2 end = data->EndCanvasPosition();
    const float flyDuration = FlightSteps::Duration((end - start).Magnitude(), flySpeed);
    const Engine::Vector3 scaleDelta = maxScale - Engine::Vector3::One();
    // For a travel from x = 0 to x = 100 the control point lies at x = 50 + 170 = 220, beyond the
    // end. A vertical travel has no swing and stays straight.
    const Engine::Vector2 mid =
        (start + end) * 0.5f + Engine::Vector2{(end.x - start.x) * Constants::SWING, 0.0f};
    t = 0;
    while (t < flyDuration) {
        const float f = t / flyDuration;
        // With the default scale, f = 0.5 gives (1.25, 1.25, 1).
        transform.SetLocalScale(maxScale - scaleDelta * f);
        FlightSteps::PlaceAt(
            *this, Bezier(Easing::Ease(DataModel::EaseType::QuadIn, 0, 1, f), end, mid, start));
        FlightSteps::RotateZ(transform, rotateSpeed * FlightSteps::DeltaTime());
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
        FlightSteps::ReportProgress(*data, t / flyDuration);
    }

    onReached();
    if (Engine::Ui::Image* image = starImage.Get()) {
        // Only the image is switched off; the object stays active while its particles finish.
        image->SetEnabled(false);
    }
    co_await FlightSteps::WaitForParticles(particleSystems);
}

void StarFlyingObject::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<StarFlyingObject>("StarFlyingObject")
        .Reference("starImage", &StarFlyingObject::starImage)
        .Field("maxScale", &StarFlyingObject::maxScale)
        .Field("scaleUpDuration", &StarFlyingObject::scaleUpDuration)
        .Field("flySpeed", &StarFlyingObject::flySpeed)
        .Field("rotateSpeed", &StarFlyingObject::rotateSpeed)
        .Reference("particleSystems", &StarFlyingObject::particleSystems);
}
