/*
 * Flies an object along a sideways curve while scaling it, turning a part of it and moving its
 * shadow out and back. Fly is a coroutine that runs one step a frame: it waits briefly at the
 * start, follows the curve for a time set by distance and speed, reports arrival, then hides the
 * images and waits for the particles.
 */
#include "screens/flying_objects/CurvedFlyingObject.h"

#include <cmath>
#include <numbers>

#include "engine/scene/ComponentRegistry.h"
#include "screens/flying_objects/FlightSteps.h"
#include "ui_framework/easing/Easing.h"

using Tolv::UISystem::Easing;

Engine::Vector2 CurvedFlyingObject::Bezier(float t, Engine::Vector2 a, Engine::Vector2 b,
                                           Engine::Vector2 c) {
    return Easing::Bezier(t, a, b, c);
}

void CurvedFlyingObject::ShowImages(bool shown) {
    for (const auto& image : images) {
        // Empty handles in the list are skipped.
        if (image) {
            image->SetEnabled(shown);
        }
    }
}

Engine::Routine CurvedFlyingObject::Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                                        std::function<void()> onReached) {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    const Engine::Vector2 start = data->StartCanvasPosition();
    FlightSteps::PlaceAt(*this, start);
    // Undoes the hiding that ends a flight, so the same object can fly again.
    ShowImages(true);
    co_await Engine::WaitForSeconds{Constants::START_DELAY};

    // The target is read once, after the delay, so a move during the wait counts but a later one
    // is not followed.
    const Engine::Vector2 end = data->EndCanvasPosition();
    const float flyDuration = FlightSteps::Duration((end - start).Magnitude(), flySpeed);
    // The middle point is shifted along x only: from (100, 0) to (500, 400) with an offset of 200
    // it is (100, 200). A negative offset bends the curve the other way.
    const Engine::Vector2 mid{(start.x + end.x) / 2 - midPointOffset, (start.y + end.y) / 2};
    transform.SetLocalScale(startingScale);
    float t = 0;
    // A zero duration skips the loop and goes straight to arrival, so the divisions by flyDuration
    // never meet a zero.
    while (t < flyDuration) {
        const float e = Easing::Ease(easeType, 0, 1, t / flyDuration);
        FlightSteps::PlaceAt(*this, Bezier(e, end, mid, start));
        // Unclamped, so an easing that runs past 1 also carries the scale past its end value for a
        // moment.
        transform.SetLocalScale(Engine::Vector3::LerpUnclamped(startingScale, endingScale, e));
        Engine::SceneObject* spinner = rotateTarget.Get();
        if (spinner != nullptr) {
            FlightSteps::RotateZ(spinner->GetTransform(), rotateSpeed * FlightSteps::DeltaTime());
        }
        if (Engine::SceneObject* drop = shadow.Get()) {
            // The sine is 0 at both ends and 1 at e = 0.5, so the shadow is furthest away half-way
            // and back under the object on landing.
            const float s = std::sin(std::numbers::pi_v<float> * e);
            if (spinner != nullptr) {
                drop->GetTransform().SetLocalRotation(spinner->GetTransform().LocalRotation());
            }
            drop->GetTransform().SetLocalPosition(
                {Constants::SHADOW_X * s, Constants::SHADOW_Y * s, 0.0f});
        }
        // Progress is reported as plain time, not as the eased value.
        FlightSteps::ReportProgress(*data, t / flyDuration);
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }

    // The last step in the loop falls short of the full duration, so the final scale, and below it
    // the final position, are set exactly.
    transform.SetLocalScale(endingScale);
    // Arrival is reported before the wait for particles, so their fading does not hold it up.
    onReached();
    FlightSteps::PlaceAt(*this, end);
    ShowImages(false);
    co_await FlightSteps::WaitForParticles(particleSystems);
}

void CurvedFlyingObject::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<CurvedFlyingObject>("CurvedFlyingObject")
        .Reference("images", &CurvedFlyingObject::images)
        .Field("startingScale", &CurvedFlyingObject::startingScale)
        .Field("endingScale", &CurvedFlyingObject::endingScale)
        .Field("easeType", &CurvedFlyingObject::easeType)
        .Field("flySpeed", &CurvedFlyingObject::flySpeed)
        .Field("rotateSpeed", &CurvedFlyingObject::rotateSpeed)
        .Reference("particleSystems", &CurvedFlyingObject::particleSystems)
        .Field("midPointOffset", &CurvedFlyingObject::midPointOffset)
        .Reference("rotateTarget", &CurvedFlyingObject::rotateTarget)
        .Reference("shadow", &CurvedFlyingObject::shadow);
}
